/*
 * Turns analytics calls into JSON lines: each event or consent change is built as an ordered
 * object and handed to one shared JsonLinesFile, which adds the time and the call name. An atomic
 * switch, off at start, gates events only, so consent lines are written even while collection is
 * off.
 */
#include "platform/analytics/FirebaseAnalytics.h"

#include <atomic>

#include "platform/analytics/JsonLinesFile.h"

namespace platform {

namespace {
// Created on first use, so the file object does not exist until something is logged.
JsonLinesFile& File() {
    static JsonLinesFile file("analytics/firebase.jsonl");
    return file;
}
std::atomic<bool> g_Collection{false};
}  // namespace

const char* ToString(analytics::ConsentType type) {
    using analytics::ConsentType;
    switch (type) {
        case ConsentType::AdStorage: return "ad_storage";
        case ConsentType::AnalyticsStorage: return "analytics_storage";
        case ConsentType::AdUserData: return "ad_user_data";
        case ConsentType::AdPersonalization: return "ad_personalization";
    }
    return "unknown";
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { g_Collection = enabled; }
bool FirebaseAnalytics::AnalyticsCollectionEnabled() { return g_Collection; }

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) {
    // Tested before any JSON is built, so a dropped event costs one atomic read.
    if (!g_Collection) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated parameter name keeps its first position but takes the last value.
    for (const auto& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.Value))
            params[p.Name] = *text;
        else
            params[p.Name] = std::get<double>(p.Value);
    }
    nlohmann::ordered_json f;
    f["name"] = name;
    f["params"] = params;
    File().Write("log_event", f);
}

void FirebaseAnalytics::SetConsent(const std::map<analytics::ConsentType, analytics::ConsentStatus>& consent) {
    using analytics::ConsentStatus;
    nlohmann::ordered_json c = nlohmann::ordered_json::object();
    for (const auto& [type, status] : consent) c[ToString(type)] = status == ConsentStatus::Granted ? "granted" : "denied";
    nlohmann::ordered_json f;
    f["consent"] = c;
    File().Write("set_consent", f);
}

}  // namespace platform
