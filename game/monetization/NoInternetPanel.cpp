/*
 * Freezes game time and sound and hides the banners when the popup starts, and lifts all of this
 * when it is destroyed. The retry button checks the connection again: if it is back, the
 * InternetPanelManager removes the popup, which brings on OnDestroy; if not, the player gets a
 * hint.
 */
#include "game/monetization/NoInternetPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/monetization/InternetPanelManager.h"
#include "game/monetization/MobileToast.h"
#include "platform/phone/WifiPicker.h"

void NoInternetPanel::Awake() {
    if (engine::Button* b = RetryBtn.Get())
        b->onClick.AddListener([self = engine::Ref<NoInternetPanel>(this)] {
            if (NoInternetPanel* p = self.Get()) p->Panel_RetryBtn();
        });
}

void NoInternetPanel::Start() {
    if (PauseTimeScale) engine::Time::SetTimeScale(0.0f);
    if (MuteAudioListner) engine::AudioListener::SetPause(true);
    m_Paused = true;
    AdsManager::HideAllBanners();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Show"});
}

void NoInternetPanel::OnDestroy() {
    // A popup destroyed before its Start ran has paused nothing, so it must not touch speed, sound
    // or banners.
    if (!m_Paused) return;
    m_Paused = false;
    // Back to normal speed, whatever the speed was before the popup.
    if (PauseTimeScale) engine::Time::SetTimeScale(1.0f);
    if (MuteAudioListner) engine::AudioListener::SetPause(false);
    AdsManager::ResumeAllBanners();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Hide"});
}

void NoInternetPanel::Panel_RetryBtn() {
    if (AdConstants::InternetAvailable()) {
        // Going through the manager's Hide destroys the popup and clears the manager's Panel
        // reference in one step.
        if (AdsManager* ads = AdsManager::Instance())
            if (auto* panel = dynamic_cast<InternetPanelManager*>(ads->InternetPanel.Get())) panel->Hide(true);
        return;
    }
    OfflineHint();
}

void NoInternetPanel::OfflineHint() {
    constexpr const char* kHint = "No Internet Connection!";
    // The hint text exists in English only. With another system language the Wi-Fi picker is tried
    // first, and the toast is the fallback when the picker does not open.
    if (engine::Device::systemLanguage() == "English") {
        MobileToast::Show(kHint, false);
        return;
    }
    if (!platform::WifiPicker::Open()) MobileToast::Show(kHint, false);
}
