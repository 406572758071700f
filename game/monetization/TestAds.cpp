/*
 * Connects buttons to ad operations by control name. The bindings sit in a map from name to
 * buttons; Awake walks it and gives each live button a listener that passes its name to
 * RunControl, which picks the method by comparing strings. Bindings have to be set before Awake,
 * as later ones get no listener. Rewards return through a callback that raises the count.
 */
#include "game/monetization/TestAds.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/monetization/AdsManager.h"

// These strings must match the ones compared in RunControl exactly, parentheses included; a name
// RunControl does not know falls through and does nothing.
const std::vector<std::string>& TestAds::ControlNames() {
    static const std::vector<std::string> names{
        "ShowInterstitial()", "ShowRewarded()", "BannerShow()", "BannerHide()",        "BannerDestroy()",
        "MrecShow()",         "MrecHide()",     "MrecDestroy()", "ShowPrivacyPolicy()", "ReloadScene()"};
    return names;
}

std::vector<TestAds::ButtonRef> TestAds::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

void TestAds::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = std::move(buttons);
}

void TestAds::Awake() {
    // Each listener keeps its own copy of the name and a Ref it checks on every press, so it does
    // not rely on this component still being there.
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get())
                b->onClick.AddListener([self = engine::Ref<TestAds>(this), control = control] {
                    if (TestAds* t = self.Get()) t->RunControl(control);
                });
}

void TestAds::RunControl(const std::string& c) {
    if (c == "ShowInterstitial()") ShowInterstitial();
    else if (c == "ShowRewarded()") ShowRewarded();
    else if (c == "BannerShow()") BannerShow();
    else if (c == "BannerHide()") BannerHide();
    else if (c == "BannerDestroy()") BannerDestroy();
    else if (c == "MrecShow()") MrecShow();
    else if (c == "MrecHide()") MrecHide();
    else if (c == "MrecDestroy()") MrecDestroy();
    else if (c == "ShowPrivacyPolicy()") ShowPrivacyPolicy();
    else if (c == "ReloadScene()") ReloadScene();
}

void TestAds::Start() { AdsManager::ShowBanner(); }

void TestAds::Update() {
    // Three or more fingers at once turn automatic app-open ads off; flag limits this to one call
    // per component.
    if (engine::Input::touchCount() > 2 && !flag) {
        flag = true;
        AdsManager::SetAppOpenAutoShow(false);
    }
}

void TestAds::ShowInterstitial() { AdsManager::ShowInterstitial("TestAds"); }

void TestAds::ShowRewarded() {
    AdsManager::ShowRewarded(
        [self = engine::Ref<TestAds>(this)] {
            TestAds* t = self.Get();
            if (!t) return;
            ++t->rewardCount;
            // After the second reward the label reads "Reward Count : 2". The count rises even
            // when no label is bound.
            if (engine::Text* text = t->RewardCounter.Get()) text->text = "Reward Count : " + std::to_string(t->rewardCount);
        },
        "TestAds_Count");
}

void TestAds::BannerShow() { AdsManager::ShowBanner(); }
void TestAds::BannerHide() { AdsManager::HideBanner(); }
void TestAds::BannerDestroy() { AdsManager::DestroyBanner(); }
void TestAds::MrecShow() { AdsManager::ShowMREC(); }
void TestAds::MrecHide() { AdsManager::HideMREC(); }
void TestAds::MrecDestroy() { AdsManager::DestroyMREC(); }
void TestAds::ShowPrivacyPolicy() { AdsManager::VisitPrivacyPolicy(); }

void TestAds::ReloadScene() { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex()); }
