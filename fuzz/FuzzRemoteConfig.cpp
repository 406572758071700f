// The remote settings: any bytes as the fetched config, read as the service reads its file and the
// ads read their "AdsSettings". A refused config keeps the values fetched before; accepted ad settings
// write to the text the game stores ("RemoteValues"), and that text reads back to the same settings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include "engine/json/JsonRecord.h"
#include "engine/log/Log.h"
#include "game/monetization/FetchAdsRemoteSettings.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace {

using platform::ConfigRequestStatus;
using platform::RemoteConfigService;

const std::string kBefore = R"({"AdsSettings":{"NextInterstitialDelay":45}})";

[[noreturn]] void Broken(const char* what, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n  first:  %.300s\n  second: %.300s\n", what, a.c_str(), b.c_str());
    std::abort();
}

// The ad settings' stored text, after it went through the reader the next launch uses.
void StoredRoundTrip(const AdsRemoteSettings& settings) {
    const std::string stored = engine::JsonRecord::Write(settings);
    AdsRemoteSettings reread;
    const engine::JsonReadResult r = engine::JsonRecord::Read(stored, reread);
    if (!r.Ok()) Broken("stored settings did not read back", stored, r.ToString());
    if (engine::JsonRecord::Write(reread) != stored) Broken("stored settings read back as others", stored,
                                                            engine::JsonRecord::Write(reread));
    std::string problem;
    const auto again = FetchAdsRemoteSettings::Parse(stored, problem);
    if (!again) Broken("written settings were refused as a config", stored, problem);
    if (engine::JsonRecord::Write(*again) != stored)
        Broken("written settings parsed as others", stored, engine::JsonRecord::Write(*again));
}

// The service names each refused config on stderr; millions of those lines would bury a crash.
struct Discard : std::streambuf {
    int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    // Never destroyed: the streams still flush std::cerr as the process ends.
    static Discard* discard = new Discard;
    std::cerr.rdbuf(discard);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RemoteConfigService::ResetForTests();
    if (RemoteConfigService::ReadValues(kBefore, "before") != ConfigRequestStatus::Success) std::abort();
    const std::string before = RemoteConfigService::GetJson(FetchAdsRemoteSettings::kKey, "{}");

    const ConfigRequestStatus status = RemoteConfigService::ReadValues(text, "fuzz/remote.json");
    const std::string ads = RemoteConfigService::GetJson(FetchAdsRemoteSettings::kKey, "{}");
    if (status != ConfigRequestStatus::Success) {
        if (status != ConfigRequestStatus::Failed) Broken("a read was neither a success nor a failure", text, ads);
        if (ads != before) Broken("a refused config changed the values", before, ads);
        return 0;
    }
    std::string problem;
    const auto settings = FetchAdsRemoteSettings::Parse(ads, problem);
    if (!settings) {
        if (problem.empty()) Broken("refused ad settings named no problem", ads, problem);
        return 0;
    }
    StoredRoundTrip(*settings);
    return 0;
}
