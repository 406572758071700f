#pragma once
#include <optional>
#include <string>

#include "platform/consent/ConsentTypes.h"

namespace platform {

struct ConsentServiceOptions {
    // --consent-region; remembered for later launches, as the service keeps what it learnt.
    std::optional<ConsentRegion> region;
    // --consent-delay: extra seconds (real time) before the information update answers.
    float delaySeconds = 0.0f;
    // --consent-fail: every information update answers with an error.
    bool fail = false;
};

// The consent-management service that comes with the ad network: where the user is, whether a
// consent form must be shown, the form itself and the privacy-options form. Its answers arrive
// on worker threads; its form is drawn as an engine overlay (ConsentForm). What the user
// answered is written, as the IAB TCF strings, into the preference store ("IABTCF_gdprApplies",
// "IABTCF_PurposeConsents"), which stands for the application's default preferences.
class ConsentService {
public:
    static constexpr const char* kGdprAppliesKey = "IABTCF_gdprApplies";
    static constexpr const char* kPurposeConsentsKey = "IABTCF_PurposeConsents";
    static constexpr const char* kRegionKey = "ConsentService_Region";
    static constexpr const char* kStatusKey = "ConsentService_Status";
    // Seconds (real time) the service takes to answer an update, and to bring up a form.
    static constexpr float kUpdateLatency = 0.4f;
    static constexpr float kFormLatency = 0.3f;

    static void Configure(const ConsentServiceOptions& options);
    static ConsentRegion Region();

    static void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onUpdated);
    // Consent obtained or not required.
    static bool CanRequestAds();
    static ConsentStatus GetConsentStatus();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();
    // Shows the consent form when the status says required; answers when it is dismissed.
    static void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed);
    static void ShowPrivacyOptionsForm(ConsentCallback onDismissed);

    // The parameters of the last update request, if any (for tests).
    static std::optional<ConsentRequestParameters> LastRequest();
    // Forgets the session (not the stored keys): a fresh process.
    static void ResetForTests();

    // The form's answer, on the main thread: "1" or "0" for each of the ten purposes.
    static void FormAnswered(const std::string& purposeConsents);
};

}  // namespace platform
