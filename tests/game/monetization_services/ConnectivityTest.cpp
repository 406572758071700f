/*
 * Drives the no-internet popup with a simulated offline switch and passing time, and checks when
 * it appears, what it does to the time scale and audio, and when it goes. The fixture registers a
 * small popup template; Manager then builds the component with a chosen mode, and the test calls
 * Initialize itself. From there either the poll or a scene change brings the popup up. The offline
 * switch, language, settings programs and remote settings outlive a test, so the destructor puts
 * them back.
 */
#include <memory>
#include <string>

#include "ServicesTest.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/CheckInternetOverTime.h"
#include "game/monetization/InternetPanelManager.h"
#include "game/monetization/NoInternetPanel.h"
#include "platform/phone/WifiPicker.h"

using engine::Device;
using engine::GameObject;
using Mode = InternetPanelManager::PopupStatus;

namespace {

class Connectivity : public ServicesTest {
protected:
    Connectivity() {
        // A ShowInternetPopup of false left by another test would keep the popup away, so the
        // settings are dropped both before and after each test.
        AdsManager::ForgetRemoteSettings();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu"});
        engine.LoadSceneNow(0);
        // The popup as the content has it: a canvas, a shade and a retry button.
        engine::Resources::RegisterTemplate("Prefabs/InternetPanel", std::make_shared<engine::Template>(
            "InternetPanel", [](GameObject& root) {
                root.AddComponent<engine::Canvas>()->sortingOrder = 20000;
                GameObject* retry = GameObject::Create("Retry", root.scene());
                retry->transform().SetParent(&root.transform(), false);
                retry->AddComponent<engine::Image>()->sizeDelta = {200.0f, 80.0f};
                engine::Button* b = retry->AddComponent<engine::Button>();
                b->sizeDelta = {200.0f, 80.0f};
                root.AddComponent<NoInternetPanel>()->RetryBtn = b;
            }));
        // With no such program to start, a retry falls back to the toast, and a test opens nothing
        // on the machine unless it sets another candidate.
        platform::WifiPicker::SetCandidatesForTests({{"blendin-no-such-settings-program"}});
        Device::SetLanguageOverride("English");
    }
    ~Connectivity() override {
        Device::SetOffline(false);
        Device::SetLanguageOverride(std::nullopt);
        platform::WifiPicker::SetCandidatesForTests({});
        AdsManager::ForgetRemoteSettings();
    }
    // The mode is set before EndBuild, and Initialize is left to the caller so that a test can set
    // the network or the remote settings first.
    InternetPanelManager* Manager(Mode mode) {
        engine.BeginBuild();
        GameObject* go = GameObject::Create("AdsManager");
        engine.DontDestroyOnLoad(go);  // as on the ads' persistent object
        InternetPanelManager* m = go->AddComponent<InternetPanelManager>();
        m->Visibility = mode;
        engine.EndBuild();
        return m;
    }
    // Finds the popup by object name, which must stay the name given to the template above.
    bool PopupShown() const { return engine::GameObject::Find("InternetPanel") != nullptr; }
    std::string ToastText() const {
        engine::Toast* t = engine::Toast::Current();
        return t ? t->message() : "";
    }
};

TEST_F(Connectivity, ThePollShowsThePopupAfterTwoSecondsOfflineAndItGoesWithinASecondOfTheNetwork) {
    Device::SetOffline(true);
    InternetPanelManager* m = Manager(Mode::OnUpdateLoop);
    m->Initialize();
    ASSERT_NE(m->GetComponent<CheckInternetOverTime>(), nullptr);
    // Checked on both sides of the two-second mark: at 1.9 s nothing shows, at 1.9 + 0.3 = 2.2 s
    // the popup is up.
    Seconds(1.9f);
    EXPECT_FALSE(PopupShown());
    Seconds(0.3f);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_EQ(Count("Monetization\":{\"InternetPopup\":\"Show\""), 1u);

    Seconds(5.0f);  // a long outage is still one popup
    Device::SetOffline(false);
    // The time scale is 0 while the popup is up, so the poll must count time that the scale does
    // not stop, or it would not notice the network's return.
    Seconds(1.1f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(Count("InternetPopup\":\"Show\""), 1u);
    EXPECT_EQ(Count("InternetPopup\":\"Hide\""), 1u);

    // A second outage pauses and resumes once more.
    Device::SetOffline(true);
    // Here 1.1 s is enough, although 1.9 s was too short after Initialize, so the longer wait does
    // not apply to every outage.
    Seconds(1.1f);
    EXPECT_TRUE(PopupShown());
    Device::SetOffline(false);
    Seconds(1.1f);
    EXPECT_EQ(Count("InternetPopup\":\"Show\""), 2u);
    EXPECT_EQ(Count("InternetPopup\":\"Hide\""), 2u);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Connectivity, OnSceneChangeTheCheckWaitsForTheNextScene) {
    Manager(Mode::OnSceneChange)->Initialize();
    Frames(1);
    Device::SetOffline(true);
    // Three seconds is well past the two the poll needs, so a poll running in this mode would have
    // shown the popup by now.
    Seconds(3.0f);
    EXPECT_FALSE(PopupShown());
    engine::SceneManager::LoadScene(1);
    Frames(2);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::SceneManager::LoadScene(0);  // it outlives the scene while offline
    Frames(2);
    EXPECT_TRUE(PopupShown());
}

TEST_F(Connectivity, RetryWhileOfflineHintsAtTheNetworkAndRetryOnlineCloses) {
    Device::SetOffline(true);
    Manager(Mode::OnUpdateLoop)->Initialize();
    Seconds(2.2f);
    ASSERT_TRUE(PopupShown());
    ASSERT_TRUE(Tap("InternetPanel/Retry"));
    EXPECT_EQ(ToastText(), "No Internet Connection!");

    // Another language: the network settings open where there are some, else the same hint.
    Device::SetLanguageOverride("German");
    Seconds(3.0f);  // the toast has gone
    ASSERT_TRUE(Tap("InternetPanel/Retry"));
    EXPECT_EQ(ToastText(), "No Internet Connection!");
    Seconds(3.0f);
    // "true" is the standard command that does nothing and succeeds, so here a settings program
    // can be started.
    platform::WifiPicker::SetCandidatesForTests({{"true"}});
    ASSERT_TRUE(Tap("InternetPanel/Retry"));
    // This check relies on the three seconds above: a toast still up from the earlier retry would
    // be read here as a new one.
    EXPECT_EQ(ToastText(), "");
    EXPECT_EQ(platform::WifiPicker::LastStarted(), "true");
    // Opening the settings does not close the popup; it stays until the network is back.
    EXPECT_TRUE(PopupShown());

    // The popup closes on retry once the network is back (the poll has not seen it yet), with no
    // façade to route through: then it waits for the poll.
    Device::SetOffline(false);
    Seconds(1.2f);
    EXPECT_FALSE(PopupShown());
}

TEST_F(Connectivity, ThePopupLeavesTheGameAtFullSpeedWhateverTheSpeedWasBefore) {
    Device::SetOffline(true);
    Manager(Mode::OnUpdateLoop)->Initialize();
    Seconds(2.2f);
    ASSERT_TRUE(PopupShown());
    // The popup has already set the scale to 0. Closing is expected to write 1 all the same, so a
    // pause made behind the popup does not outlast it.
    engine::Time::SetTimeScale(0.0f);  // a pause menu opened behind it
    Device::SetOffline(false);
    Seconds(1.2f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Connectivity, NeverShowAndTheRemoteSwitchKeepThePopupAway) {
    Device::SetOffline(true);
    InternetPanelManager* never = Manager(Mode::NeverShow);
    never->Initialize();
    EXPECT_EQ(never->GetComponent<CheckInternetOverTime>(), nullptr);
    // A scene load followed by three seconds covers both triggers, the scene change and the poll.
    engine::SceneManager::LoadScene(1);
    Seconds(3.0f);
    EXPECT_FALSE(PopupShown());

    AdsRemoteSettings off;
    off.ShowInternetPopup = false;
    AdsManager::SetRemoteSettings(off);
    // The same mode and offline state bring the popup up in the other tests, so here it is the
    // remote switch that holds it back.
    Manager(Mode::OnUpdateLoop)->Initialize();
    Seconds(3.0f);
    EXPECT_FALSE(PopupShown());
}

}  // namespace
