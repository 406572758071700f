/*
 * Converts between a run's options and the header of a recording, in both directions. When
 * recording, MakeRecordingHeader freezes the options, the seed and the store's contents, and
 * AddMachineFacts later adds memory and language to the same settings object. When replaying,
 * PlanReplay reads those members back through SettingsReader and fills a ReplayPlan. The two sides
 * share member names and value forms, so they must change together: a member that PlanReplay asks
 * for and the header lacks refuses the recording.
 */
#include "app/ReplaySetup.h"

#include <fstream>

#include "app/DataCommands.h"
#include "engine/device/Device.h"
#include "engine/replay/RecordingReader.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace {

using nlohmann::json;

std::optional<std::string> ReadRemoteConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    // Asks for one byte more than the limit, so a file over the limit still comes out as over it
    // while memory stays bounded. A file of 10 bytes is cut to 10 by gcount below.
    std::string text(platform::RemoteConfigService::kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return std::nullopt;
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The settings' members: each read with its check, naming the member when it fails.
class SettingsReader {
public:
    // Keeps a reference, so the settings must outlive the reader.
    explicit SettingsReader(const json& s) : m_S(s) {}
    const std::string& error() const { return m_Error; }

    std::string Text(const char* name, std::initializer_list<const char*> allowed = {}) {
        const json* v = Find(name);
        if (!v) return {};
        if (!v->is_string()) return Fail(name, "a text"), std::string();
        const std::string t = v->get<std::string>();
        // Without a list of allowed words any text passes, as for the scene name.
        if (allowed.size() == 0) return t;
        for (const char* a : allowed)
            if (t == a) return t;
        std::string list;
        for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
        Fail(name, ("one of " + list).c_str());
        return {};
    }
    bool Flag(const char* name) {
        const json* v = Find(name);
        if (v && !v->is_boolean()) Fail(name, "true or false");
        return v && v->is_boolean() && v->get<bool>();
    }
    // Both ends of the range are accepted. Null gives no value and no error when orNull is set; a
    // wrong type or a number out of range gives no value and records an error.
    std::optional<double> Number(const char* name, double lo, double hi, bool orNull) {
        const json* v = Find(name);
        if (!v || (orNull && v->is_null())) return std::nullopt;
        if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi) {
            Fail(name, ("a number from " + std::to_string(static_cast<long long>(lo)) + " to " +
                        std::to_string(static_cast<long long>(hi)))
                           .c_str());
            return std::nullopt;
        }
        return v->get<double>();
    }
    const json* Find(const char* name) {
        // The first error sticks: later reads find nothing and report nothing, so a caller can
        // read the members in a row and look at error() once.
        if (!m_Error.empty()) return nullptr;
        const auto it = m_S.find(name);
        if (it == m_S.end()) {
            m_Error = std::string("the settings have no \"") + name + "\"";
            return nullptr;
        }
        return &*it;
    }
    void Fail(const char* name, const char* what) {
        if (m_Error.empty()) m_Error = std::string("the settings' \"") + name + "\" is not " + what;
    }

private:
    const json& m_S;
    std::string m_Error;
};

}  // namespace

engine::RecordingHeader MakeRecordingHeader(const Options& o, const std::string& version) {
    engine::RecordingHeader h;
    h.version = version;
    h.seed = o.seed.value_or(0x5eedULL);
    h.start = o.headless ? "headless" : "window";
    json remote = nullptr;
    if (!o.remoteConfig.empty()) {
        // The file as the game will read it; a file that cannot be read is a failed fetch again.
        const std::optional<std::string> text = ReadRemoteConfig(o.remoteConfig);
        // Three cases stay apart in the header: null for no file named, false for one that could
        // not be read, a string for its text.
        remote = text ? json(*text) : json(false);
    }
    h.settings = {{"ads", o.ads},
                  {"offline", o.offline},
                  {"scene", o.scene},
                  {"consent_region", o.consentRegion},
                  {"consent_delay", o.consentDelay ? json(*o.consentDelay) : json(nullptr)},
                  {"consent_fail", o.consentFail},
                  {"review", o.review},
                  {"remote_config", remote},
                  {"quality", o.quality ? json(*o.quality) : json(nullptr)}};
    // Parses without exceptions: text that is not JSON comes back discarded and is replaced by an
    // empty object.
    h.prefs = json::parse(StoreContentsJson(), nullptr, false);
    if (h.prefs.is_discarded()) h.prefs = json::object();
    return h;
}

void AddMachineFacts(engine::RecordingHeader& h) {
    h.settings["memory_mb"] = engine::Device::systemMemorySize();
    h.settings["language"] = engine::Device::systemLanguage();
}

std::string PlanReplay(const Options& given, const std::string& version, ReplayPlan& plan) {
    const std::string& file = given.replay;
    engine::RecordingReadResult read = engine::ReadRecordingFile(file);
    if (!read.recording) return read.error;
    engine::Recording& rec = *read.recording;
    if (rec.header.version != version)
        return file + ": recorded by Blend In " + rec.header.version + "; this is Blend In " + version +
               ", which plays only its own recordings";

    Options& o = plan.options;
    // Starts from the replay's own command line, so that options the header does not carry, such
    // as headless, survive; those that shape the game are overwritten below.
    o = given;
    o.replay = file;
    o.seed = rec.header.seed;
    SettingsReader s(rec.header.settings);
    o.ads = s.Text("ads", {"full", "sparse", "none", "fail"});
    o.offline = s.Flag("offline");
    o.scene = s.Text("scene");
    o.consentRegion = s.Text("consent_region", {"", "eea", "other"});
    if (auto d = s.Number("consent_delay", 0, 3600, true)) o.consentDelay = static_cast<float>(*d);
    o.consentFail = s.Flag("consent_fail");
    o.review = s.Text("review", {"works", "request-fails", "launch-fails"});
    if (const json* remote = s.Find("remote_config")) {
        if (remote->is_string())
            plan.remoteConfig = remote->get<std::string>();
        else if (*remote == false)
            plan.remoteConfigMissing = true;
        else if (!remote->is_null())
            s.Fail("remote_config", "null, false or the file's text");
    }
    if (auto q = s.Number("quality", 0, 3, true)) o.quality = static_cast<int>(*q);
    plan.memoryMB = static_cast<int>(s.Number("memory_mb", 0, 1 << 30, false).value_or(0));
    plan.language = s.Text("language");
    if (!s.error().empty()) return file + ": line 2: " + s.error();
    // Allows the one extra byte ReadRemoteConfig may keep, so an oversized file is replayed as
    // oversized too.
    if (plan.remoteConfig && plan.remoteConfig->size() > platform::RemoteConfigService::kMaxFileBytes + 1)
        return file + ": line 2: the settings' \"remote_config\" is larger than the remote settings can be";
    if (std::string why = StoreEntriesFromJson(rec.header.prefs, plan.prefs); !why.empty())
        return file + ": line 2: the starting save's " + why;
    plan.startsHeadless = rec.header.start == "headless";
    plan.complete = rec.complete;
    // The recording is local to this call, so its frames can be moved out instead of copied.
    plan.frames = std::move(rec.frames);
    return {};
}
