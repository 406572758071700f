/*
 * Checks small, separate ad and UI components: the standby overlay, the collapsible banner, the
 * hidden log switch, the callers of rewarded ads and the event-system switch. A test builds its
 * objects in a scene, steps frames or seconds, and reads object state, stored preferences or the
 * number of ad calls made. The fixture resets two static flags before and after each test, because
 * they outlive scenes and would carry one test's result into the next. The rewarded tests start
 * the ads through AdsRig before they build their objects.
 */
#include <string>

#include "ServicesTest.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Text.h"
#include "game/monetization/AppOpenStandby.h"
#include "game/monetization/ColBannerHandler.h"
#include "game/monetization/EventSystemEnabler.h"
#include "game/monetization/CollapsibleBannerActivator.h"
#include "game/monetization/MonetizationDebugger.h"
#include "game/monetization/RewardedAdAdapter.h"
#include "game/monetization/TestAds.h"
#include "tests/game/AdsRig.h"

using engine::GameObject;

namespace {

class Helpers : public ServicesTest {
protected:
    Helpers() {
        AppOpenStandby::flag = true;
        ColBannerHandler::ColLoaded = false;
        engine::SceneManager::SetBuildList({"Splash", "MainMenu"});
        engine.LoadSceneNow(0);
    }
    ~Helpers() override {
        AppOpenStandby::flag = true;
        ColBannerHandler::ColLoaded = false;
    }
    // Both branches use the same touch id and position, so the release belongs to the press. The
    // two frames after each let the engine see the press and the release apart.
    void Touch(bool down) {
        if (down)
            engine::Input::State().TouchDown(3, {100.0f, 100.0f});
        else
            engine::Input::State().TouchUp(3, {100.0f, 100.0f});
        Frames(2);
    }
};

TEST_F(Helpers, TheStandbyIgnoresTheFirstSecondThenTheFirstTouchEndsItForTheRun) {
    GameObject* overlay = GameObject::Create("Standby");
    overlay->AddComponent<AppOpenStandby>();
    Frames(1);
    // This touch lands a few frames after the overlay appears, well inside its first second, so it
    // must change nothing.
    Touch(true);
    Touch(false);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(AppOpenStandby::flag);
    Seconds(1.0f);
    Touch(true);
    Touch(false);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(AppOpenStandby::flag);

    engine::SceneManager::LoadScene(1);
    Frames(1);
    // The flag is static and now false, so a new overlay in another scene switches itself off
    // without a touch.
    GameObject* later = GameObject::Create("Standby");
    later->AddComponent<AppOpenStandby>();
    Frames(2);
    EXPECT_FALSE(later->activeSelf());
}

TEST_F(Helpers, TheCollapsibleBannerIsAskedForOnceAndDuplicatesGo) {
    GameObject::Create("ColBanner")->AddComponent<ColBannerHandler>();
    engine::SceneManager::LoadScene(1);
    Frames(1);
    // Held through a Ref because the object is expected to be destroyed: the Ref then tests false,
    // where a bare pointer would dangle.
    engine::Ref<GameObject> second(GameObject::Create("ColBanner2"));
    second->AddComponent<ColBannerHandler>();
    Frames(1);
    EXPECT_FALSE(second);
    // Still one call after two handlers, so the duplicate went without asking for a banner of its
    // own.
    EXPECT_EQ(Count("Ads: ShowCollapsibleBanner"), 1u);
    EXPECT_EQ(Count("Ads: HideBanner"), 1u);
}

TEST_F(Helpers, TheActivatorShowsTheCollapsibleBannerFromItsSecondTimeOn) {
    GameObject* host = GameObject::Create("Activator");
    // No frame is stepped in this test, so the component must act at once when it is added,
    // switched off or switched on. This first time only stores 1 under its key and shows nothing.
    host->AddComponent<CollapsibleBannerActivator>();
    EXPECT_EQ(Count("Ads: ShowCollapsibleBanner"), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CollapsibleBannerActivator::kKey), 1);
    // Switching off takes the collapsible banner down and brings the plain one back, even though
    // the collapsible one was not shown this time.
    host->SetActive(false);
    EXPECT_EQ(Count("Ads: DestroyCollapsibleBanner"), 1u);
    EXPECT_EQ(Count("Ads: ShowBanner"), 1u);
    host->SetActive(true);
    EXPECT_EQ(Count("Ads: HideBanner"), 1u);
    EXPECT_EQ(Count("Ads: ShowCollapsibleBanner"), 1u);
}

TEST_F(Helpers, TheHiddenLogSwitchNeedsFivePressesWithinItsTenSeconds) {
    engine::Log::SetEnabled(false);
    GameObject::Create("MonetizationDebugger")->AddComponent<MonetizationDebugger>();
    Frames(1);
    // One press short of five: neither the log state nor the stored preference may change.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Tap("MonetizationDebugger/UseLogs"));
    EXPECT_FALSE(engine::Log::Enabled());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UseLogs"));
    Seconds(MonetizationDebugger::kLifetime);
    EXPECT_EQ(GameObject::Find("MonetizationDebugger"), nullptr);  // and the four presses went with it

    GameObject::Create("MonetizationDebugger")->AddComponent<MonetizationDebugger>();
    Frames(1);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Tap("MonetizationDebugger/UseLogs"));
    EXPECT_TRUE(engine::Log::Enabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UseLogs"), 1);
    ASSERT_TRUE(Tap("MonetizationDebugger/UseLogs"));  // more presses do nothing more
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UseLogs"), 1);
}

TEST_F(Helpers, TheHiddenSwitchSitsInTheBottomRightCornerAndShowsNothing) {
    MonetizationDebugger* d = GameObject::Create("MonetizationDebugger")->AddComponent<MonetizationDebugger>();
    Frames(1);
    engine::Button* b = engine::UISystem::FindVisibleButton("UseLogs");
    ASSERT_NE(b, nullptr);
    // The rectangle runs from x = 1024 to 1024 + 256 = 1280 and from y = 0 to 180. The y axis
    // starts at the bottom, so this is the bottom-right corner of a screen 1280 wide.
    const engine::Rect r = b->ScreenRect();
    EXPECT_NEAR(r.x, 1024.0f, 0.5f);
    EXPECT_NEAR(r.y, 0.0f, 0.5f);
    EXPECT_NEAR(r.width, 256.0f, 0.5f);
    EXPECT_NEAR(r.height, 180.0f, 0.5f);
    // An alpha of 0 draws nothing, yet the lookup above still counts the button as visible, and so
    // it can be pressed.
    EXPECT_EQ(d->transparent.a, 0.0f);
}

class AdHelpers : public Helpers {};

TEST_F(AdHelpers, TheTestSceneCountsEveryRewardGranted) {
    AdsRig::Start(engine);
    engine.BeginBuild();
    GameObject* go = GameObject::Create("TestAdsUI");
    engine::Text* counter = GameObject::Create("RewardCounter")->AddComponent<engine::Text>();
    TestAds* t = go->AddComponent<TestAds>();
    t->RewardCounter = counter;
    engine.EndBuild();
    Frames(1);
    EXPECT_EQ(Count("Ads: ShowBanner"), 1u);
    for (int i = 0; i < 2; ++i) {
        t->ShowRewarded();
        ASSERT_TRUE(AdsRig::Watch(engine));
        Seconds(0.5f);
        // Waits for this ad's reward before the next is asked for: the count must reach 1 in the
        // first pass and 2 in the second, which gives the text checked below.
        AdsRig::RunUntil(engine, [&] { return t->rewardCount == i + 1; }, 20.0f);
    }
    EXPECT_EQ(counter->text, "Reward Count : 2");
}

TEST_F(AdHelpers, ARewardedButtonRunsItsSceneReward) {
    AdsRig::Start(engine);
    engine.BeginBuild();
    GameObject* prize = GameObject::Create("Prize");
    // Starts inactive, so that its becoming active shows the reward was carried out.
    prize->SetActive(false);
    GameObject* go = GameObject::Create("RewardBtn");
    go->AddComponent<engine::Button>();
    RewardedAdAdapter* r = go->AddComponent<RewardedAdAdapter>();
    r->PlacementName = "Test_Prize";
    r->ShowOnReward.push_back(prize);
    engine.EndBuild();
    Frames(1);
    r->CallRewardedAd();
    ASSERT_TRUE(AdsRig::Watch(engine));
    // The wait may also end at its five-second limit, so the expectation after it decides the
    // result.
    AdsRig::RunUntil(engine, [&] { return prize->activeSelf(); }, 5.0f);
    EXPECT_TRUE(prize->activeSelf());
}

// An object loaded into a scene, bringing its own dispatcher (switched on or off in its template).
class LoadedDispatcher : public Helpers {
protected:
    LoadedDispatcher() {
        GameObject* canvas = GameObject::Create("Screen");
        canvas->AddComponent<engine::Canvas>();
        GameObject* play = GameObject::Create("Play");
        play->transform().SetParent(&canvas->transform(), false);
        play->AddComponent<engine::Image>()->sizeDelta = {200.0f, 80.0f};
        auto* b = play->AddComponent<engine::Button>();
        b->sizeDelta = {200.0f, 80.0f};
        b->onClick.AddListener([this] { ++clicks; });
    }
    engine::EventSystem* SceneDispatcher() {
        GameObject* go = GameObject::Create("EventSystem");
        go->AddComponent<engine::InputModule>();
        return go->AddComponent<engine::EventSystem>();
    }
    // Both components are switched inside the build, so the enabler starts from the template's
    // state. The frame after it gives the enabler time to decide before the caller looks.
    EventSystemEnabler* Load(bool enabledInTemplate) {
        engine.BeginBuild();
        GameObject* go = GameObject::Create("Overlay");
        auto* module = go->AddComponent<engine::InputModule>();
        auto* events = go->AddComponent<engine::EventSystem>();
        module->SetEnabled(enabledInTemplate);
        events->SetEnabled(enabledInTemplate);
        auto* enabler = go->AddComponent<EventSystemEnabler>();
        enabler->m_EventSystem = events;
        enabler->m_InputModule = module;
        engine.EndBuild();
        Frames(1);
        return enabler;
    }
    int clicks = 0;
};

TEST_F(LoadedDispatcher, ItStandsDownBesideTheScenesOwnAndServesWhereThereIsNone) {
    struct Case {
        const char* name;
        bool sceneHasOne;
        bool enabledInTemplate;
        bool loadedServes;
    };
    // In all four cases loadedServes is the opposite of sceneHasOne, so how the template was
    // switched makes no difference.
    for (const Case& c : {Case{"scene's own, template on", true, true, false},
                          Case{"scene's own, template off", true, false, false},
                          Case{"none, template off", false, false, true},
                          Case{"none, template on", false, true, true}}) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        engine::EventSystem* own = c.sceneHasOne ? SceneDispatcher() : nullptr;
        EventSystemEnabler* loaded = Load(c.enabledInTemplate);
        EXPECT_EQ(loaded->m_EventSystem->enabled(), c.loadedServes);
        EXPECT_EQ(loaded->m_InputModule->enabled(), c.loadedServes);
        EXPECT_EQ(engine::UISystem::CurrentEventSystem(), c.loadedServes ? loaded->m_EventSystem.Get() : own);
        ASSERT_TRUE(Tap("Screen/Play"));
        // Exactly one click: with no working dispatcher the tap would be lost, and with two it
        // could be delivered twice.
        EXPECT_EQ(clicks, 1);
        // Both must be gone before the next case, since a dispatcher left over would count as the
        // scene's own. The frame lets the destruction take effect.
        GameObject::Destroy(&loaded->gameObject());
        if (own) GameObject::Destroy(&own->gameObject());
        Frames(1);
    }
}

}  // namespace
