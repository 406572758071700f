/*
 * Checks the way from the splash scene to the running game, and the settings fetched from remote
 * configuration. The StartUp tests build a splash object whose manager either hands over at once
 * or puts up the policy panel and waits for a tap; the loading bar is driven by calling its
 * hand-over directly. The RemoteFetch tests write JSON to a temporary file, let the service
 * deliver it and compare the settings held by AdsManager, which are static and so are cleared
 * around each test.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ServicesTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/FetchAdsRemoteSettings.h"
#include "game/monetization/MonetizationDebugger.h"
#include "game/monetization/SplashLoadingDummy.h"
#include "game/monetization/SplashManager.h"
#include "game/monetization/SplashPolicyPanel.h"
#include "game/monetization/ThreadDispatcher.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Counts its hand-overs.
class CountingCallback : public SplashCallback {
public:
    // A count and not a flag, so that a second hand-over would show.
    void OnPolicyAccepted() override { ++calls; }
    int calls = 0;
};

// The object is created in the parent's scene before it is attached. With a width of 200, buttons
// at -150 and 150 cover -250 to -50 and 50 to 250, so a tap on one centre misses the other.
engine::Button* MakeButton(GameObject& parent, const std::string& name, float x) {
    GameObject* go = GameObject::Create(name, parent.scene());
    go->transform().SetParent(&parent.transform(), false);
    engine::Image* img = go->AddComponent<engine::Image>();
    engine::Button* b = go->AddComponent<engine::Button>();
    img->anchoredPosition = b->anchoredPosition = {x, 0.0f};
    img->sizeDelta = b->sizeDelta = {200.0f, 80.0f};
    return b;
}

class StartUp : public ServicesTest {
protected:
    StartUp() {
        // Scenes are loaded by their index in this list, so it comes before the load: 0 is Splash
        // and 1 is MainMenu.
        engine::SceneManager::SetBuildList({"Splash", "MainMenu"});
        engine.LoadSceneNow(0);
        // This only registers how a panel is built, under the path it is loaded by. A launch with
        // the policy already accepted ends up with no panel at all.
        engine::Resources::RegisterTemplate("Prefabs/PolicyPanel (Landscape)", std::make_shared<engine::Template>(
            "PolicyPanel", [](GameObject& root) {
                root.AddComponent<engine::Canvas>()->sortingOrder = 100;
                SplashPolicyPanel* p = root.AddComponent<SplashPolicyPanel>();
                p->m_PolicyBtn = MakeButton(root, "Visit", -150.0f);
                p->m_AcceptBtn = MakeButton(root, "Accept", 150.0f);
            }));
    }
    // The preference that decides between the two paths must be set before this call, because the
    // manager goes to work once it wakes. Its callback is assigned inside the build bracket for
    // the same reason.
    SplashManager* Splash() {
        engine.BeginBuild();
        GameObject* go = GameObject::Create("Splash");
        callback = go->AddComponent<CountingCallback>();
        SplashManager* s = go->AddComponent<SplashManager>();
        s->Callback = callback;
        engine.EndBuild();
        return s;
    }
    CountingCallback* callback = nullptr;
};

TEST_F(StartUp, ALaterLaunchStartsTheAdsAtOnceWithoutPanelOrDebugger) {
    PlayerPrefs::SetInt("PrivacyPolicy", 1);
    SplashManager* s = Splash();
    Frames(1);
    EXPECT_EQ(callback->calls, 1);
    EXPECT_FALSE(s->PolicyPanel);
    EXPECT_EQ(GameObject::Find("MonetizationDebugger"), nullptr);
    EXPECT_EQ(Count("Ads: Initialize_AdNetworks"), 1u);
}

TEST_F(StartUp, AFirstLaunchWaitsForAcceptanceAndThePolicyButtonLeavesThePanelUp) {
    SplashManager* s = Splash();
    Frames(1);
    ASSERT_TRUE(s->PolicyPanel);
    EXPECT_NE(GameObject::Find("MonetizationDebugger"), nullptr);
    EXPECT_EQ(callback->calls, 0);

    // The policy button is pressed first, to show that it neither counts as acceptance nor takes
    // the panel away.
    ASSERT_TRUE(Tap("Visit"));
    EXPECT_EQ(Count("Ads: VisitPrivacyPolicy"), 1u);
    EXPECT_TRUE(s->PolicyPanel->activeSelf());
    EXPECT_EQ(callback->calls, 0);

    ASSERT_TRUE(Tap("Accept"));
    EXPECT_EQ(callback->calls, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("PrivacyPolicy"), 1);
    // Accepting switches the panel off but leaves the object alive, so it can still be read here.
    EXPECT_FALSE(s->PolicyPanel->activeSelf());
    // The log is never cleared in this test, so the count covers the whole run: the networks start
    // once in all.
    EXPECT_EQ(Count("Ads: Initialize_AdNetworks"), 1u);

    Seconds(MonetizationDebugger::kLifetime + 0.1f);  // the hidden switch goes after its ten seconds
    EXPECT_EQ(GameObject::Find("MonetizationDebugger"), nullptr);
}

TEST_F(StartUp, TheLoadingBarFillsOverItsDurationOfGameTimeThenTheSceneLoads) {
    engine.BeginBuild();
    GameObject* go = GameObject::Create("Loading");
    engine::Image* bar = go->AddComponent<engine::Image>();
    SplashLoadingDummy* d = go->AddComponent<SplashLoadingDummy>();
    d->LoadingBar = bar;
    d->LoadingDuration = 1.0f;
    d->SceneToLoadIndex = 1;
    engine.EndBuild();
    Frames(1);
    // One frame has passed before the hand-over, so the bar component has started. The half second
    // that follows is measured from this call.
    d->OnPolicyAccepted();
    Seconds(0.5f);
    // Half of a one-second duration fills half the bar; the tolerance of 0.05 is worth three
    // frames.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
    // Brings the total to 1.1 seconds: the bar is full at 1.0 and the rest leaves time for the
    // scene change to take effect.
    Seconds(0.6f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

class RemoteFetch : public ServicesTest {
protected:
    RemoteFetch() {
        ThreadDispatcher::Initialize();
        AdsManager::ForgetRemoteSettings();
        // The test's name is part of the file name, so tests running side by side in separate
        // processes don't overwrite each other's file.
        file = std::filesystem::temp_directory_path() /
               ("blendin-fetch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");
        fetcher = GameObject::Create("Remote")->AddComponent<FetchAdsRemoteSettings>();
    }
    // Runs before the base destructor, which then resets the service that was pointed at this
    // file.
    ~RemoteFetch() override {
        std::filesystem::remove(file);
        AdsManager::ForgetRemoteSettings();
    }
    void Fetch(const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the service reads it. Each call replaces the earlier text.
        std::ofstream(file) << text;
        platform::RemoteConfigService::SetSourceFile(file);
        fetcher->Initialize();
        // The result arrives only after the service's latency, so the wait is that plus a margin
        // of 0.2 seconds.
        Seconds(platform::RemoteConfigService::kFetchLatency + 0.2f);
    }
    std::filesystem::path file;
    FetchAdsRemoteSettings* fetcher = nullptr;
};

TEST_F(RemoteFetch, AFetchedDelayTakesEffectAndTheOtherSettingsTakeTheirDefaults) {
    AdsRemoteSettings before;
    // Both switches are set to the opposite of their defaults. If a fetch merged its values into
    // the settings in force, these would survive; the test expects them back at their defaults.
    before.ShowInternetPopup = false;
    before.SkipFirstAppopen = true;
    AdsManager::SetRemoteSettings(before);
    Fetch(R"({"AdsSettings": {"NextInterstitialDelay": 30}})");
    EXPECT_TRUE(fetcher->hasInitialized);
    const AdsRemoteSettings& now = AdsManager::RemoteSettings();
    EXPECT_EQ(now.NextInterstitialDelay, 30);
    EXPECT_TRUE(now.ShowInternetPopup);
    EXPECT_FALSE(now.SkipFirstAppopen);
    // The fetched text has a space after the colon and the saved one has none, so what is stored
    // is written out anew and not copied from the file.
    EXPECT_NE(PlayerPrefs::GetString("RemoteValues").find("\"NextInterstitialDelay\":30"), std::string::npos);
}

TEST_F(RemoteFetch, AWrongTypeOrAnEmptyValueLeavesTheSettingsInForce) {
    AdsRemoteSettings before;
    before.NextInterstitialDelay = 12;
    // Set once for all the cases: a case that wrongly replaced the settings would also spoil the
    // ones after it.
    AdsManager::SetRemoteSettings(before);
    struct Case {
        const char* text;
        const char* logged;  // "" when nothing is said
    };
    // The first two give a field the wrong type (a 1 is not taken for true), the third makes the
    // whole section a string. The last two are valid but have nothing to apply: an empty section
    // and no section.
    const Case cases[] = {
        {R"({"AdsSettings": {"NextInterstitialDelay": "ten"}})", "\"AdsSettings\".NextInterstitialDelay"},
        {R"({"AdsSettings": {"ShowInternetPopup": 1}})", "\"AdsSettings\".ShowInternetPopup"},
        {R"({"AdsSettings": "fast"})", "\"AdsSettings\": expected a JSON object"},
        {R"({"AdsSettings": {}})", ""},
        {R"({"Other": 1})", ""},
    };
    for (const Case& c : cases) {
        // Each case must count only its own messages, so the lines of the one before are dropped.
        log->Clear();
        Fetch(c.text);
        EXPECT_EQ(AdsManager::RemoteSettings().NextInterstitialDelay, 12) << c.text;
        if (*c.logged) {
            EXPECT_EQ(Count(c.logged), 1u) << c.text;
            // The message has to name the file as well as the setting, so that a bad value can be
            // traced to its source.
            EXPECT_EQ(Count(file.filename().string()), 1u) << c.text;
        }
        EXPECT_EQ(Count("Cloud RemoteValues"), 0u) << c.text;
    }
}

TEST_F(RemoteFetch, ItStopsListeningWhenItGoes) {
    Fetch("{}");
    // Shows that there is a listener to lose; without this, the zero below would prove nothing.
    EXPECT_EQ(platform::RemoteConfigService::FetchCompletedListeners(), 1);
    // The service is static and outlives the object, so a listener left behind would be called for
    // something that is gone. The fetcher pointer must not be used after the next frame.
    engine::Object::Destroy(&fetcher->gameObject());
    Frames(1);
    EXPECT_EQ(platform::RemoteConfigService::FetchCompletedListeners(), 0);
}

}  // namespace
