/*
 * Drives the ads façade end to end, from a request through the ad card on screen to the reward and
 * the analytics records. The tests start the façade through AdsRig, ask for ads with static
 * AdsManager calls, advance frames, and then read the visible UI texts, the log or the JSON lines
 * in a temporary folder. Offline mode, memory size, time scale, ad fill, remote settings and
 * preferences outlive a single test, so the fixture puts them back. Conditions that should shape
 * the start-up, such as stored settings or a frozen clock, have to be set before AdsRig::Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/AnalyticsManager.h"
#include "tests/game/AdsRig.h"
#include "tests/game/monetization/AnalyticsFolder.h"

namespace {

// One step at 60 frames per second, for places where a test needs a single frame rather than a
// span of time.
constexpr float kFrame = 1.0f / 60.0f;

// The façade with both stand-in networks in a fresh engine, driven by frames and touches.
class Ads : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the data folder is open and `log` can
    // be registered. Preferences are wiped so that remote settings or flags stored by another test
    // cannot steer the start-up.
    Ads() {
        engine::PlayerPrefs::DeleteAll();
        engine.AddSystem<engine::UISystem>();
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(log);
    }
    // Runs before the members are destroyed, so the engine and the sink still exist while the
    // global switches are put back. A new test that changes another process-wide setting needs its
    // reset here.
    ~Ads() override {
        engine::Log::RemoveSink(log);
        engine::Log::SetEnabled(false);
        engine::Device::SetOffline(false);
        engine::Device::SetMemoryOverride(std::nullopt);
        engine::Time::SetTimeScale(1.0f);
        platform::AdFill::Configure(platform::AdFillMode::Full, 0x5eedULL);
        AdsManager::ForgetRemoteSettings();
        engine::PlayerPrefs::DeleteAll();
    }
    void Run(float seconds) { AdsRig::Run(engine, seconds); }
    // The ad card's title ("AppLovin · Rewarded"), or "" when none shows.
    static std::string CardTitle() {
        // Both path parts must match, so a title elsewhere in the UI is not taken for the card;
        // the first match wins.
        for (const auto& t : engine::UISystem::VisibleTexts())
            if (t.path.find("AdCard") != std::string::npos && t.path.find("AdTitle") != std::string::npos) return t.label;
        return {};
    }
    static bool TextShown(const std::string& text) {
        for (const auto& t : engine::UISystem::VisibleTexts())
            if (t.label == text) return true;
        return false;
    }
    // Collects the raw "params" text of the placement events in the order they were written. The
    // default in value() lets records without a name be passed over instead of throwing.
    std::vector<std::string> Placements() const {
        std::vector<std::string> out;
        for (const auto& l : folder.Lines("analytics/metrics.jsonl"))
            if (l.value("name", "") == "Placements") out.push_back(l["params"]);
        return out;
    }

    // Declared before the engine, so it is built first and destroyed last: the data folder stays
    // open for the engine's whole life.
    AnalyticsFolder folder;
    engine::Engine engine;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
};

// Closing early grants nothing; watching to the end grants once, on a later frame, through the
// network's call-back; the AppLovin rewarded ad is the first choice.
TEST_F(Ads, RewardOnlyForAFullWatch) {
    AdsRig::Start(engine);
    int granted = 0;
    AdsManager::ShowRewarded([&granted] { ++granted; }, "GamePlay_DoubleCoins");
    // The request is made between frames; one frame lets the card appear before its title is read.
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "AppLovin \xC2\xB7 Rewarded");
    ASSERT_TRUE(AdsRig::Watch(engine, false));
    Run(1.0f);
    EXPECT_EQ(granted, 0) << "closed early";

    // The first ad has been used up, so the second request has to wait until another one is
    // loaded.
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return AdsManager::HasRewarded(); }, 5.0f));
    AdsManager::ShowRewarded([&granted] { ++granted; }, "GamePlay_DoubleCoins");
    EXPECT_EQ(granted, 0) << "never during the request";
    ASSERT_TRUE(AdsRig::Watch(engine, true));
    Run(1.0f);
    EXPECT_EQ(granted, 1);
    AdsManager::InvokeReward();
    EXPECT_EQ(granted, 1) << "the reward was cleared when it ran";
    // Two entries for one granted reward: the placement is recorded for the ad that was closed
    // early as well.
    EXPECT_EQ(Placements(), (std::vector<std::string>{R"({"Rewarded":"GamePlay_DoubleCoins"})",
                                                      R"({"Rewarded":"GamePlay_DoubleCoins"})"}));
    const auto revenue = folder.Lines("analytics/attribution.jsonl");
    ASSERT_FALSE(revenue.empty());
    EXPECT_EQ(revenue.back()["source"], "applovin_max_sdk");
}

// "GamePlay_Pause" twice within the delay: the second shows nothing; with the time scale at 0 the
// delay never runs out; once game time has passed it, the next one shows.
TEST_F(Ads, InterstitialsArePacedOnGameTime) {
    AdsRig::Start(engine);
    AdsManager::ShowInterstitial("GamePlay_Pause");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "AppLovin \xC2\xB7 Interstitial");
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return AdsManager::HasInterstitial() || engine::Time::time() > 0; }, 1));
    Run(2.0f);
    AdsManager::ShowInterstitial("GamePlay_Pause");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "") << "within the delay";

    engine::Time::SetTimeScale(0.0f);
    // Frames keep running for thirty seconds but add no game time. The ad is still held back after
    // that, which shows the delay is not counted in frames or real time.
    Run(30.0f);
    AdsManager::ShowInterstitial("GamePlay_Pause");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "") << "game time stood still";

    engine::Time::SetTimeScale(1.0f);
    Run(10.0f);
    AdsManager::ShowInterstitial("GamePlay_Pause");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "AppLovin \xC2\xB7 Interstitial");
    ASSERT_TRUE(AdsRig::Watch(engine));

    // The form with a reward is never held back, and its reward comes when it closes.
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return AdsManager::HasAnyRewarded(); }, 5.0f));
    bool rewarded = false;
    AdsManager::ShowInterstitial([&rewarded] { rewarded = true; }, "TestAds");
    ASSERT_TRUE(AdsRig::Watch(engine));
    Run(0.5f);
    EXPECT_TRUE(rewarded);
}

// The start-up runs online and the connection is cut afterwards, so the test covers the check made
// at request time, not a failed load. The long run at the end would catch a reward that arrives
// late.
TEST_F(Ads, OfflineARewardedRequestIsAToastAndNeverRewards) {
    AdsRig::Start(engine);
    bool second = false;
    engine::Device::SetOffline(true);
    AdsManager::ShowRewarded([&second] { second = true; }, "GamePlay_SkipLevel");
    engine.Frame(kFrame);
    EXPECT_TRUE(TextShown("Sorry, No Internet Connection!"));
    EXPECT_EQ(CardTitle(), "");
    Run(8.0f);
    EXPECT_FALSE(second);
}

// Only an AppLovin interstitial loaded (its rewarded ad waits for 5 s of game time, which stands
// still): the interstitial stands in, its impression is RewardedInt, the reward comes when it closes.
TEST_F(Ads, RewardedWithOnlyAnAppLovinInterstitialLoaded) {
    // Has to come before the start. Game time gathered during the start-up would count towards the
    // rewarded ad's wait, and that ad could then load and be chosen instead of the interstitial.
    engine::Time::SetTimeScale(0.0f);
    AdsRig::Start(engine);
    bool granted = false;
    AdsManager::ShowRewarded([&granted] { granted = true; }, "GamePlay_ChooseProp");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "AppLovin \xC2\xB7 Interstitial");
    EXPECT_EQ(AdsManager::InterstitialType(), AdFormat::RewardedInt);
    ASSERT_TRUE(AdsRig::Watch(engine));
    Run(0.5f);
    EXPECT_TRUE(granted);
    EXPECT_EQ(Placements(), (std::vector<std::string>{R"({"RewardedInt":"GamePlay_ChooseProp"})"}));
}

// 2048 MB and no mediation on such devices: AppLovin never starts, AdMob serves everything, and an
// AdMob interstitial's 1 500 micros are 0.0015 in single precision in all three records. With 2049 MB
// AppLovin starts whatever the setting.
TEST_F(Ads, LowMemoryDevicesGetAdmobOnly) {
    AdsRemoteSettings settings;
    settings.ShowMediationOn2GB = false;
    // Stored before the start, in the same JSON form the façade reads back, so the start-up sees
    // the setting as if an earlier session had saved it.
    engine::PlayerPrefs::SetString("RemoteValues", engine::JsonRecord::Write(settings));
    // The limit is inclusive: 2048 still counts as a low-memory device, while 2049 in the next
    // test does not.
    engine::Device::SetMemoryOverride(2048);
    AdsManager* ads = AdsRig::Start(engine);
    EXPECT_FALSE(ads->Applovin->IsInitialized());
    AdsManager::ShowInterstitial("GamePlay_GameEnd");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "Admob \xC2\xB7 Interstitial");
    ASSERT_TRUE(AdsRig::Watch(engine));
    Run(0.5f);
    // Divided as float and only then widened. The result is about 0.001500000013, not the double
    // nearest to 0.0015, so the exact comparisons below fail if the revenue is computed in double.
    const double expected = static_cast<double>(1500.0f / 1000000.0f);
    const auto at = folder.Lines("analytics/attribution.jsonl");
    ASSERT_FALSE(at.empty());
    EXPECT_EQ(at.back()["source"], "admob_sdk");
    EXPECT_EQ(at.back()["revenue"].get<double>(), expected);
    const auto mt = folder.Lines("analytics/metrics.jsonl");
    // Without this flag the loop would pass even if no revenue record had been written.
    bool found = false;
    for (const auto& l : mt)
        if (l["call"] == "report_ad_revenue") {
            found = true;
            EXPECT_EQ(l["revenue"].get<double>(), expected);
            // The revenue record carries the placement in lower case, although the request was
            // made with "GamePlay_GameEnd".
            EXPECT_EQ(l["placement"], "gameplay_gameend");
            EXPECT_EQ(l["ad_unit"], "admob-interstitial");
        }
    EXPECT_TRUE(found);
    bool rewarded = false;
    AdsManager::ShowRewarded([&rewarded] { rewarded = true; }, "MainMenu_ExtraCoins");
    engine.Frame(kFrame);
    EXPECT_EQ(CardTitle(), "Admob \xC2\xB7 Rewarded");
    ASSERT_TRUE(AdsRig::Watch(engine));
    Run(0.5f);
    EXPECT_TRUE(rewarded);
}

// Uses the same stored setting as the 2048 MB test, so the single extra megabyte is what makes
// AppLovin start.
TEST_F(Ads, AppLovinStartsAbove2048MegabytesWhateverTheSetting) {
    AdsRemoteSettings settings;
    settings.ShowMediationOn2GB = false;
    engine::PlayerPrefs::SetString("RemoteValues", engine::JsonRecord::Write(settings));
    engine::Device::SetMemoryOverride(2049);
    AdsManager* ads = AdsRig::Start(engine);
    EXPECT_TRUE(ads->Applovin->IsInitialized());
}

// The AppLovin banner takes over from AdMob's once it has content; hidden, it stays hidden.
TEST_F(Ads, BannerComesFromAppLovinOnceLoaded) {
    AdsRig::Start(engine);
    AdsManager::ShowBanner();
    Run(3.0f);
    // Lists the visible banners by the part of the label before " ad"; a label reading "AppLovin
    // banner ad" would become "AppLovin banner". A label without " ad" is kept whole, because
    // substr accepts npos as a length.
    auto banners = [] {
        std::vector<std::string> out;
        for (const auto& t : engine::UISystem::VisibleTexts())
            if (t.path.find("AdBanners") != std::string::npos) out.push_back(t.label.substr(0, t.label.find(" ad")));
        return out;
    };
    // Comparing the whole list also proves that no AdMob banner is left beside AppLovin's.
    EXPECT_EQ(banners(), std::vector<std::string>{"AppLovin banner"});
    AdsManager::HideAllBanners();
    engine.Frame(kFrame);
    EXPECT_TRUE(banners().empty());
    AdsManager::ResumeAllBanners();
    engine.Frame(kFrame);
    EXPECT_EQ(banners(), std::vector<std::string>{"AppLovin banner"});
    AdsManager::ShowMREC();
    Run(2.0f);
    // The MREC joins the banner instead of replacing it, and the comparison depends on the order
    // in which the texts are listed.
    EXPECT_EQ(banners(), (std::vector<std::string>{"AppLovin banner", "Admob MREC"}));
}

// The first half needs a process state without a façade, so the request comes before
// AdsRig::Start. The refusal is then checked through its exact log text.
TEST_F(Ads, TheFirstFacadeWinsAndWithoutOneNothingIsGranted) {
    bool granted = false;
    AdsManager::ShowRewarded([&granted] { granted = true; }, "BeTheMonster");
    Run(1.0f);
    EXPECT_FALSE(granted);
    EXPECT_TRUE(std::any_of(log->Lines().begin(), log->Lines().end(), [](const auto& l) {
        return l.text == "Ads: no ads manager: nothing to show for BeTheMonster, no reward";
    }));

    AdsManager* first = AdsRig::Start(engine);
    engine::GameObject* second = engine::GameObject::Create("AdsManager2");
    second->AddComponent<AdsManager>();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(AdsManager::Instance(), first);
    // Looked up by name because `second` points to an object that has been destroyed by now.
    EXPECT_EQ(engine::GameObject::Find("AdsManager2"), nullptr);
    AdsManager::Initialize_AdNetworks();  // a second start is refused
    EXPECT_TRUE(first->Initialized);
}

// 3800 MB is 3.711 GB at 1024 MB each, which rounds up to 3.8, while 4096 MB is exactly 4.0.
TEST_F(Ads, RamIsRoundedUpToATenthAndAskedOnce) {
    AdsRig::Start(engine);
    engine::Device::SetMemoryOverride(3800);
    EXPECT_FLOAT_EQ(AdsManager::Ram(), 3.8f);
    engine::Device::SetMemoryOverride(4096);
    EXPECT_FLOAT_EQ(AdsManager::Ram(), 3.8f) << "cached";
    // The cached answer lives in RamSize; a negative value makes the next Ram() call ask the
    // device again.
    AdsManager::Instance()->RamSize = -1.0f;
    EXPECT_FLOAT_EQ(AdsManager::Ram(), 4.0f);
}

}  // namespace
