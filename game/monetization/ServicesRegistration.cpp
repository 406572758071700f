/*
 * Declares the monetization service components to the engine's registry: a type name, the designer
 * fields and, for some types, a check. A check returns an empty string when the component is set
 * up properly and otherwise a message that says what is wrong. RegisterServicesComponents runs one
 * helper for each group of types. The checks mostly guard references without which a component
 * would have nothing to act on, while optional references are declared but left unchecked.
 */
#include "game/monetization/ServicesRegistration.h"

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Text.h"
#include "game/monetization/AdmobConsentController.h"
#include "game/monetization/AppOpenStandby.h"
#include "game/monetization/AppRating.h"
#include "game/monetization/ColBannerHandler.h"
#include "game/monetization/CollapsibleBannerActivator.h"
#include "game/monetization/ConsentPreferences.h"
#include "game/monetization/EventSystemEnabler.h"
#include "game/monetization/FakeRating.h"
#include "game/monetization/FetchAdsRemoteSettings.h"
#include "game/monetization/InAppReview.h"
#include "game/monetization/InternetPanelManager.h"
#include "game/monetization/NoInternetPanel.h"
#include "game/monetization/PrivacyPolicyBtn.h"
#include "game/monetization/RewardedAdAdapter.h"
#include "game/monetization/SplashLoadingDummy.h"
#include "game/monetization/SplashManager.h"
#include "game/monetization/SplashPolicyPanel.h"
#include "game/monetization/TestAds.h"

using engine::ComponentRegistry;
using ButtonList = std::vector<engine::Ref<engine::Button>>;

namespace {

// Turns a presence test into a check result: with "RetryBtn", true gives an empty string and false
// gives "missing RetryBtn".
std::string Missing(bool present, const char* name) { return present ? "" : std::string("missing ") + name; }

void RegisterRating() {
    ComponentRegistry::Declare<FakeRating>("FakeRating")
        .Object("Popup", &FakeRating::Popup)
        .Field("stars", &FakeRating::stars)
        .Field("StarButtons", &FakeRating::StarButtons)
        .Validate([](FakeRating& r) -> std::string {
            if (!r.Popup) return "missing Popup";
            // The sizes must be compared before the loop below, which walks both lists with one
            // index and would run past the end of a shorter StarButtons.
            if (r.stars.size() != r.StarButtons.size())
                return "stars and StarButtons go in pairs: " + std::to_string(r.stars.size()) + " stars, " +
                       std::to_string(r.StarButtons.size()) + " buttons";
            // Stops at the first incomplete pair and counts from 1 in the message: an empty entry
            // at index 0 is reported as "star 1 is empty".
            for (size_t i = 0; i < r.stars.size(); ++i)
                if (!r.stars[i] || !r.StarButtons[i]) return "star " + std::to_string(i + 1) + " is empty";
            return "";
        });
    ComponentRegistry::Declare<AppRating>("AppRating");
    ComponentRegistry::Declare<InAppReview>("InAppReview");
}

void RegisterConsent() {
    ComponentRegistry::Declare<AdmobConsentController>("AdmobConsentController");
    // LoadingPanel may stay empty; only a missing SettingsBtn is reported.
    ComponentRegistry::Declare<ConsentPreferences>("ConsentPreferences")
        .Object("LoadingPanel", &ConsentPreferences::LoadingPanel)
        .Ref("SettingsBtn", &ConsentPreferences::SettingsBtn)
        .Validate([](ConsentPreferences& c) { return Missing(bool(c.SettingsBtn), "SettingsBtn"); });
    // m_PolicyBtn may stay empty, because SplashPolicyPanel::SetListeners skips a button that is
    // not bound.
    ComponentRegistry::Declare<SplashPolicyPanel>("SplashPolicyPanel")
        .Ref("m_AcceptBtn", &SplashPolicyPanel::m_AcceptBtn)
        .Ref("m_PolicyBtn", &SplashPolicyPanel::m_PolicyBtn)
        // Without an accept button a first launch could never get past the policy.
        .Validate([](SplashPolicyPanel& p) { return Missing(bool(p.m_AcceptBtn), "m_AcceptBtn"); });
    // Looks for the button the same way as PrivacyPolicyBtn::Awake does. Without one, Awake would
    // hook nothing and the component would have no effect.
    ComponentRegistry::Declare<PrivacyPolicyBtn>("PrivacyPolicyBtn").Validate([](PrivacyPolicyBtn& p) -> std::string {
        return p.GetComponent<engine::Button>() ? "" : "PrivacyPolicyBtn sits on a button";
    });
}

void RegisterStartUp() {
    // Callback may stay empty: SplashManager then starts the ads and hands over to nothing.
    ComponentRegistry::Declare<SplashManager>("SplashManager")
        .Ref("Callback", &SplashManager::Callback)
        .String("resourcePath", &SplashManager::resourcePath)
        .Bool("ShowAppopenOnLoad", &SplashManager::ShowAppopenOnLoad);
    ComponentRegistry::Declare<SplashLoadingDummy>("SplashLoadingDummy")
        .Ref("LoadingBar", &SplashLoadingDummy::LoadingBar)
        .Float("LoadingDuration", &SplashLoadingDummy::LoadingDuration)
        .Int("SceneToLoadIndex", &SplashLoadingDummy::SceneToLoadIndex)
        .Validate([](SplashLoadingDummy& d) -> std::string {
            // Written as a negated range so that NaN is refused too, since comparisons with NaN
            // are false. The lower bound also keeps SplashLoadingDummy::Load from dividing by
            // zero.
            if (!(d.LoadingDuration >= 1.0f && d.LoadingDuration <= 100.0f))
                return "LoadingDuration must lie within 1..100 seconds";
            // Both ends are allowed: 0 and 5 pass, -1 and 6 are refused.
            if (d.SceneToLoadIndex < 0 || d.SceneToLoadIndex > 5) return "SceneToLoadIndex must lie within 0..5";
            return "";
        });
    ComponentRegistry::Declare<FetchAdsRemoteSettings>("FetchAdsRemoteSettings");
}

void RegisterConnectivity() {
    // The names stand in the order of PopupStatus, values 0, 1 and 2, and the two must be kept in
    // step. Panel is not declared, as it is run-time state set by Hide.
    ComponentRegistry::Declare<InternetPanelManager>("InternetPanelManager")
        .Enum("Visibility", &InternetPanelManager::Visibility, {"NeverShow", "OnUpdateLoop", "OnSceneChange"})
        .String("resourcePath", &InternetPanelManager::resourcePath);
    // Retry is the popup's own way to ask for the connection again, so a popup without its button
    // is reported.
    ComponentRegistry::Declare<NoInternetPanel>("NoInternetPanel")
        .Bool("PauseTimeScale", &NoInternetPanel::PauseTimeScale)
        .Bool("MuteAudioListner", &NoInternetPanel::MuteAudioListner)
        .Ref("RetryBtn", &NoInternetPanel::RetryBtn)
        .Validate([](NoInternetPanel& p) { return Missing(bool(p.RetryBtn), "RetryBtn"); });
}

void RegisterAdHelpers() {
    ComponentRegistry::Declare<RewardedAdAdapter>("RewardedAdAdapter")
        .String("PlacementName", &RewardedAdAdapter::PlacementName)
        .Field("ShowOnReward", &RewardedAdAdapter::ShowOnReward)
        .Validate([](RewardedAdAdapter& r) -> std::string {
            // This name is handed to AdsManager::ShowRewarded as the placement, so it has to be
            // filled in.
            if (r.PlacementName.empty()) return "PlacementName is empty";
            return r.GetComponent<engine::Button>() ? "" : "RewardedAdAdapter sits on a button";
        });
    ComponentRegistry::Declare<AppOpenStandby>("AppOpenStandby");
    ComponentRegistry::Declare<ColBannerHandler>("ColBannerHandler");
    ComponentRegistry::Declare<CollapsibleBannerActivator>("CollapsibleBannerActivator");
    // Only m_EventSystem is required; an empty m_InputModule passes.
    ComponentRegistry::Declare<EventSystemEnabler>("EventSystemEnabler")
        .Ref("m_EventSystem", &EventSystemEnabler::m_EventSystem)
        .Ref("m_InputModule", &EventSystemEnabler::m_InputModule)
        .Validate([](EventSystemEnabler& e) { return Missing(bool(e.m_EventSystem), "m_EventSystem"); });
    // The declaration is kept in a variable because the properties are added in a loop.
    auto test = ComponentRegistry::Declare<TestAds>("TestAds");
    test.Ref("RewardCounter", &TestAds::RewardCounter);
    // Gives each control name its own property holding a list of buttons. The names come from
    // TestAds, so a control added there gets its property with no change here. The lambdas capture
    // the name by value, because the loop's reference does not outlive its iteration.
    for (const std::string& control : TestAds::ControlNames())
        test.Property<ButtonList>(
            control, [control](const TestAds& t) { return t.BoundControls(control); },
            [control](TestAds& t, const ButtonList& buttons) { t.SetBoundControls(control, buttons); });
    // A control with no buttons bound passes; the check covers RewardCounter alone.
    test.Validate([](TestAds& t) { return Missing(bool(t.RewardCounter), "RewardCounter"); });
}

}  // namespace

void RegisterServicesComponents() {
    RegisterRating();
    RegisterConsent();
    RegisterStartUp();
    RegisterConnectivity();
    RegisterAdHelpers();
}
