#include <string>

#include "ServicesTest.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/monetization/AppOpenStandby.h"
#include "game/monetization/ColBannerHandler.h"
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
    GameObject* later = GameObject::Create("Standby");
    later->AddComponent<AppOpenStandby>();
    Frames(2);
    EXPECT_FALSE(later->activeSelf());
}

TEST_F(Helpers, TheCollapsibleBannerIsAskedForOnceAndDuplicatesGo) {
    GameObject::Create("ColBanner")->AddComponent<ColBannerHandler>();
    engine::SceneManager::LoadScene(1);
    Frames(1);
    engine::Ref<GameObject> second(GameObject::Create("ColBanner2"));
    second->AddComponent<ColBannerHandler>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Count("Ads: ShowCollapsibleBanner"), 1u);
    EXPECT_EQ(Count("Ads: HideBanner"), 1u);
}

TEST_F(Helpers, TheActivatorShowsTheCollapsibleBannerFromItsSecondTimeOn) {
    GameObject* host = GameObject::Create("Activator");
    host->AddComponent<CollapsibleBannerActivator>();
    EXPECT_EQ(Count("Ads: ShowCollapsibleBanner"), 0u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CollapsibleBannerActivator::kKey), 1);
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
    const engine::Rect r = b->ScreenRect();
    EXPECT_NEAR(r.x, 1024.0f, 0.5f);
    EXPECT_NEAR(r.y, 0.0f, 0.5f);
    EXPECT_NEAR(r.width, 256.0f, 0.5f);
    EXPECT_NEAR(r.height, 180.0f, 0.5f);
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
        AdsRig::RunUntil(engine, [&] { return t->rewardCount == i + 1; }, 20.0f);
    }
    EXPECT_EQ(counter->text, "Reward Count : 2");
}

TEST_F(AdHelpers, ARewardedButtonRunsItsSceneReward) {
    AdsRig::Start(engine);
    engine.BeginBuild();
    GameObject* prize = GameObject::Create("Prize");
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
    AdsRig::RunUntil(engine, [&] { return prize->activeSelf(); }, 5.0f);
    EXPECT_TRUE(prize->activeSelf());
}

}  // namespace
