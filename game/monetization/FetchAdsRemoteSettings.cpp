/*
 * Fetches the remote ad settings and hands them to AdsManager once they parse. Initialize
 * registers one listener and starts a fetch; the answer goes through ThreadDispatcher to
 * FetchCompleted, which reads the JSON text and passes it to Parse. A failed fetch, an empty text
 * or a bad member leaves the current settings in force.
 */
#include "game/monetization/FetchAdsRemoteSettings.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/MonetizationLogger.h"
#include "game/monetization/ThreadDispatcher.h"
#include "platform/remoteconfig/RemoteConfigService.h"

void FetchAdsRemoteSettings::Initialize() {
    hasInitialized = true;
    // Asked again, it fetches again but answers each fetch once.
    if (m_Listener == 0)
        m_Listener = platform::RemoteConfigService::AddFetchCompleted(
        [self = engine::Ref<FetchAdsRemoteSettings>(this)](const platform::ConfigResponse& response) {
            // The service answers on its own thread.
            ThreadDispatcher::Enqueue([self, status = static_cast<int>(response.status), source = response.source] {
                if (FetchAdsRemoteSettings* f = self.Get()) f->FetchCompleted(status, source);
            });
        });
    // Started after the listener is registered, so that a quick answer is not missed.
    platform::RemoteConfigService::FetchConfigs(platform::UserAttributes{}, platform::AppAttributes{});
}

void FetchAdsRemoteSettings::OnDestroy() {
    // Without Initialize there is no listener to remove, and m_Listener is still 0.
    if (hasInitialized) platform::RemoteConfigService::RemoveFetchCompleted(m_Listener);
}

void FetchAdsRemoteSettings::FetchCompleted(int status, const std::string& source) {
    if (status != static_cast<int>(platform::ConfigRequestStatus::Success)) return;
    const std::string json = platform::RemoteConfigService::GetJson(kKey, "{}");
    // A missing key yields the default "{}", whose two characters stop here, so the settings in
    // force are not replaced by plain defaults.
    if (json.empty() || json.size() <= 2) return;
    std::string problem;
    std::optional<AdsRemoteSettings> settings = Parse(json, problem);
    if (!settings) {
        // The problem text continues the quoted key. A number 1 for the first flag gives:
        // "AdsSettings".ShowInternetPopup: expected true or false, got 1.
        const std::string line =
            "Remote settings " + source + ": \"" + kKey + "\"" + problem + "; keeping the settings in force";
        MonetizationLogger::LogError(line);
        engine::Log::Error(line);
        return;
    }
    AdsManager::SetRemoteSettings(*settings);
}

// Parsing is all or nothing: one known member of the wrong type rejects the whole text, so
// half-read settings never reach the ads.
std::optional<AdsRemoteSettings> FetchAdsRemoteSettings::Parse(const std::string& json, std::string& problem) {
    // With the last argument false, malformed text gives a discarded value instead of throwing,
    // and the next check turns it into a problem text.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = ": expected a JSON object";
        return std::nullopt;
    }
    // Starts from the defaults, not from the settings in force, so a member left out of the JSON
    // goes back to its default.
    AdsRemoteSettings s;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        const nlohmann::json& v = *it;
        // Points at the member of s that the key names, so the three flags share one type check
        // and one assignment. Null means that the key is not a flag.
        bool* flag = k == "ShowInternetPopup"    ? &s.ShowInternetPopup
                     : k == "ShowMediationOn2GB" ? &s.ShowMediationOn2GB
                     : k == "SkipFirstAppopen"   ? &s.SkipFirstAppopen
                                                 : nullptr;
        if (flag) {
            if (!v.is_boolean()) {
                problem = "." + k + ": expected true or false, got " + v.dump();
                return std::nullopt;
            }
            *flag = v.get<bool>();
        } else if (k == "NextInterstitialDelay") {
            // A value of 10 passes, but 10.0 and "10" are not integers and are refused. 2147483648
            // is one above the 32-bit maximum and is refused too, as narrowing it would change the
            // number.
            if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<std::int32_t>::min() ||
                v.get<long long>() > std::numeric_limits<std::int32_t>::max()) {
                problem = "." + k + ": expected whole seconds, got " + v.dump();
                return std::nullopt;
            }
            s.NextInterstitialDelay = v.get<std::int32_t>();
        }  // other keys belong to newer builds
    }
    return s;
}
