/*
 * Starts Firebase and passes the player's consent on to it. Initialize returns before the
 * dependency check has finished; hasInitialized turns true only on success, and AnalyticsManager
 * tests it before logging ad impressions.
 */
#include "game/monetization/FirebaseManager.h"

#include "engine/log/Log.h"
#include "game/monetization/ConsentFlow.h"
#include "platform/analytics/FirebaseAnalytics.h"
#include "platform/analytics/FirebaseApp.h"

void FirebaseManager::Initialize() {
    hasInitialized = false;
    platform::FirebaseApp::SetLogLevel(platform::FirebaseLogLevel::Error);
    platform::FirebaseApp::CheckAndFixDependenciesAsync([](platform::DependencyStatus status) {
        // On the check's worker thread: only the log (which locks), the collection switch and the flag.
        if (status != platform::DependencyStatus::Available) return;
        engine::Log::Info("Enabling firebase Analytics");
        platform::FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
        // Raised last, so that collection is already switched on when other code sees the flag.
        hasInitialized = true;
    });
}

void FirebaseManager::UpdateConsentStatus() {
    using platform::analytics::ConsentStatus;
    using platform::analytics::ConsentType;
    // One stored answer decides all four consent types together. It is read at the time of the
    // call, so a later change reaches Firebase only through another call.
    const ConsentStatus s = ConsentFlow::isPersonalized() ? ConsentStatus::Granted : ConsentStatus::Denied;
    platform::FirebaseAnalytics::SetConsent({{ConsentType::AdStorage, s},
                                             {ConsentType::AnalyticsStorage, s},
                                             {ConsentType::AdUserData, s},
                                             {ConsentType::AdPersonalization, s}});
}
