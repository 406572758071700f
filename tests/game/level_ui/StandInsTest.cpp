/*
 * The ad and analytics managers are called directly here and judged by the lines they write to the
 * log and by when reward callbacks run. The fixture collects the log in memory and starts an
 * engine on a small scene list. Rewards arrive only as frames are run, so the tests step the
 * engine by hand after a request.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/AnalyticsManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class StandIns : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
        // The first entry is the scene loaded below; the second is there for the test that changes
        // scene while a reward is pending.
        engine::SceneManager::SetBuildList({"Splash", "MainMenu"});
        engine.LoadSceneNow(0);
    }
    void TearDown() override {
        // The offline switch is static, and a test may leave it on, so it is reset here to keep it
        // out of the next test.
        engine::Device::SetOffline(false);
        engine::Log::RemoveSink(log);
        engine::Log::SetEnabled(false);
    }
    // Compares the whole text, so a line that merely contains the wanted words does not count.
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : log->Lines()) n += l.text == line;
        return n;
    }

    engine::Engine engine;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
};

// The reward comes once, on the next frame, also while the game's time is stopped and across a
// scene change.
TEST_F(StandIns, RewardedAdGrantsOnceOnTheNextFrame) {
    engine.Frame(kFrame);
    engine::Time::SetTimeScale(0.0f);
    int granted = 0;
    AdsManager::ShowRewarded([&granted] { ++granted; }, "GamePlay_DoubleCoins");
    EXPECT_EQ(Count("Ads: ShowRewarded GamePlay_DoubleCoins"), 1u);
    // Still 0 right after the request: the callback is not run inside the call.
    EXPECT_EQ(granted, 0);
    engine::SceneManager::LoadScene("MainMenu");
    engine.Frame(kFrame);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Count("Ads: reward granted GamePlay_DoubleCoins"), 1u);
    for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
    EXPECT_EQ(granted, 1);
}

// A reward asked for while a frame runs waits for the next frame, even from inside another reward.
TEST_F(StandIns, RewardAskedDuringAFrameComesTheFrameAfter) {
    std::vector<uint64_t> frames;
    AdsManager::ShowRewarded(
        [&frames] {
            frames.push_back(engine::Time::frameCount());
            // Asked for from inside the first reward. If it were served in the same frame, both
            // entries would hold the same number; it must be one higher. The inner callback refers
            // to the test's own vector, so it does not depend on the first callback still
            // existing.
            AdsManager::ShowRewarded([&frames] { frames.push_back(engine::Time::frameCount()); }, "Second");
        },
        "First");
    for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(StandIns, OfflineNoRewardedAdIsShownAndTheRewardNeverComes) {
    engine::Device::SetOffline(true);
    bool granted = false;
    AdsManager::ShowRewarded([&granted] { granted = true; }, "GamePlay_SkipLevel");
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(granted);
    // The request itself is logged even offline; the second line then tells why no reward follows.
    EXPECT_EQ(Count("Ads: ShowRewarded GamePlay_SkipLevel"), 1u);
    EXPECT_EQ(Count("Ads: no rewarded ad available offline: GamePlay_SkipLevel"), 1u);
}

TEST_F(StandIns, OtherRequestsAreLoggedWithTheirPlacement) {
    AdsManager::Initialize_AdNetworks();
    AdsManager::ShowBanner();
    AdsManager::HideMREC();
    AdsManager::ShowInterstitial("GamePlay_Pause");
    AdsManager::VisitPrivacyPolicy();
    for (const char* line : {"Ads: Initialize_AdNetworks", "Ads: ShowBanner", "Ads: HideMREC",
                             "Ads: ShowInterstitial GamePlay_Pause", "Ads: VisitPrivacyPolicy"})
        EXPECT_EQ(Count(line), 1u) << line;
}

// Each string becomes the key of what follows and the last one is the value, so three strings give
// two nested objects and a single string stands bare, without braces.
TEST_F(StandIns, CustomEventsNestTheirStrings) {
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "InternetPopup", "Show"});
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Rate", "4"});
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Progression", "Lvl_3", "Fail"});
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Alone"});
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {});
    // Five calls leave four lines. The indexes below also rely on the set-up having logged
    // nothing.
    ASSERT_EQ(log->Lines().size(), 4u);  // empty data sends nothing
    EXPECT_EQ(log->Lines()[0].text, R"(Analytics: Extras {"Monetization":{"InternetPopup":"Show"}})");
    EXPECT_EQ(log->Lines()[1].text, R"(Analytics: Extras {"Rate":"4"})");
    EXPECT_EQ(log->Lines()[2].text, R"(Analytics: GameData {"Progression":{"Lvl_3":"Fail"}})");
    EXPECT_EQ(log->Lines()[3].text, R"(Analytics: GameData "Alone")");
}

}  // namespace
