#pragma once
#include <map>
#include <string_view>
#include <vector>

#include "platform/analytics/FirebaseParameter.h"

namespace platform {

// The analytics service's own consent words: the consent service has a ConsentStatus of its own,
// so these live apart to keep one name from meaning two enums in one program.
namespace analytics {
enum class ConsentType { AdStorage, AnalyticsStorage, AdUserData, AdPersonalization };
enum class ConsentStatus { Granted, Denied };
}  // namespace analytics

// The analytics platform's event log: events and consent settings are lines of
// "analytics/firebase.jsonl" in the data folder. Events are dropped while collection is off.
// The collection switch may be thrown from any thread; the rest is main thread only.
class FirebaseAnalytics {
public:
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    static void LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters);
    static void SetConsent(const std::map<analytics::ConsentType, analytics::ConsentStatus>& consent);
};

// "ad_storage", "analytics_storage", "ad_user_data", "ad_personalization".
const char* ToString(analytics::ConsentType type);

}  // namespace platform
