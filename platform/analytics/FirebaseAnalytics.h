#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "platform/analytics/FirebaseParameter.h"

namespace platform {

enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };

// The analytics platform's event log: events and consent settings are lines of
// "analytics/firebase.jsonl" in the data folder. Events are dropped while collection is off.
// The collection switch may be thrown from any thread; the rest is main thread only.
class FirebaseAnalytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    static void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters);
    static void SetConsent(const std::map<ConsentType, ConsentStatus>& consent);
};

// "ad_storage", "analytics_storage", "ad_user_data", "ad_personalization".
const char* ToString(ConsentType type);

}  // namespace platform
