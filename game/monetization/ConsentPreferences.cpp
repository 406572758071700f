/*
 * Runs the privacy options button: shows it where the consent service requires it, opens the form
 * on a click and applies the outcome. The form's answer passes through ThreadDispatcher before it
 * touches the panel, the button or the ads. Callbacks hold a Ref and check it, because the
 * component may be gone when they run.
 */
#include "game/monetization/ConsentPreferences.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/monetization/AdmobConsentController.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/MonetizationLogger.h"
#include "game/monetization/ThreadDispatcher.h"
#include "platform/consent/ConsentService.h"

void ConsentPreferences::Awake() {
    // Hidden from the first drawn frame of its screen, not from the frame after.
    RefreshVisibility();
    if (engine::Button* b = SettingsBtn.Get())
        b->onClick.AddListener([self = engine::Ref<ConsentPreferences>(this)] {
            if (ConsentPreferences* p = self.Get()) p->OpenSettings();
        });
}

void ConsentPreferences::Start() { RefreshVisibility(); }

void ConsentPreferences::RefreshVisibility() {
    if (engine::Button* b = SettingsBtn.Get())
        b->gameObject().SetActive(platform::ConsentService::GetPrivacyOptionsRequirementStatus() ==
                                  platform::PrivacyOptionsRequirementStatus::Required);
}

void ConsentPreferences::OpenSettings() {
    AdsManager* ads = AdsManager::Instance();
    // The ads manager holds its consent flow as a more general type, and only
    // AdmobConsentController offers the form. A missing manager, an empty reference or another
    // kind of flow all end as null.
    auto* consent = ads ? dynamic_cast<AdmobConsentController*>(ads->ConsentSettings.Get()) : nullptr;
    if (!consent) return;
    // Shown only after the check above, since the form's callback is what hides the panel again.
    if (engine::GameObject* p = LoadingPanel.Get()) p->SetActive(true);
    consent->ShowPrivacyOptionsForm([self = engine::Ref<ConsentPreferences>(this)](std::optional<std::string> error) {
        ThreadDispatcher::Enqueue([self, error] {
            ConsentPreferences* p = self.Get();
            if (!p) return;
            if (engine::GameObject* panel = p->LoadingPanel.Get()) panel->SetActive(false);
            // The requirement status is read again because it may differ once the form has closed.
            p->RefreshVisibility();
            if (error)
                MonetizationLogger::LogError("Failed to show privacy options with error : " + *error);
            else
                AdsManager::ApplyConsentSettings();
        });
    });
}
