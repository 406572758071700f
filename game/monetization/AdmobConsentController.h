#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/monetization/ConsentFlow.h"

// Gathers the player's privacy consent through the ad network's consent service, with a time-out
// during start-up, and keeps the result as two stored flags: may ads be personalised, and does the
// GDPR apply. Everything else reads consent only through these flags.
class AdmobConsentController : public ConsentFlow {
public:
    // Completion of a flow: the error text, or none on success.
    using Completion = std::function<void(std::optional<std::string>)>;

    static constexpr const char* kInitializeAdsKey = "UMP_initializeAds";
    static constexpr const char* kPersonalizedKey = "UMP_isPersonalized";
    static constexpr const char* kEurAreaKey = "UMP_isEurArea";
    static constexpr float kDuration = 5.0f;
    static constexpr float kFormDuration = 10.0f;

    // The developers' test device, as the consent service hashes it.
    std::string TestDeviceID = "B3E8F1A27C4D9065E2A1F7C83D5B904E_";
    float timeout = 0.0f;
    float duration = kDuration;
    bool isLoading = false;
    Completion m_OnComplete;

    // A flow has completed once on this installation.
    bool CanInitializeAds() const override;
    std::string ConsentStatusName() const override;
    bool PrivacyOptionsRequired() const;

    void GatherConsent(bool debugConsent, bool targetUnderAge, Completion onComplete) override;
    // Ends when the running flow completes or times out.
    engine::Routine WaitForConsentForm() override;
    void ShowPrivacyOptionsForm(Completion onComplete);

    // Reads the IAB TCF answer and stores both flags from it.
    void CheckPurposeConsent();
    // The TCF purposes personalised ads need (1, 2, 3, 4, 7, 9, 10) all given, in a purpose string.
    static bool PurposesAllowPersonalizedAds(const std::string& purposeConsents);

private:
    void Complete(std::optional<std::string> error);
    void OnInfoUpdated(std::optional<std::string> error);
};
