/*
 * Runs the Admob and MAX ad networks inside a real engine and checks what they report, and in
 * which order, from load to close. AdFill decides whether a load fills and how long it takes;
 * tests run frames past that delay, show the ad and then work its card or banner through the UI.
 * The call-backs write short notes into a shared list, which is compared with the expected
 * sequence. That list is locked because call-backs may arrive on a network's own thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "platform/ads/AdFill.h"
#include "platform/ads/AdmobBannerView.h"
#include "platform/ads/AdmobInterstitialAd.h"
#include "platform/ads/AdmobRewardedAd.h"
#include "platform/ads/FullScreenAdCard.h"
#include "platform/ads/MaxSdk.h"
#include "platform/ads/MobileAds.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// An engine with the UI and the stand-in networks in a chosen fill mode; what the networks call
// back is written down with the thread it came on.
class AdNetworks : public ::testing::Test {
protected:
    AdNetworks() { engine.AddSystem<engine::UISystem>(); }
    ~AdNetworks() override {
        // Fill mode and the offline switch are global, so a test that changed them must not pass
        // them on to the next.
        AdFill::Configure(AdFillMode::Full, 0x5eedULL);
        engine::Device::SetOffline(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    // The extra frame makes up for the fraction cut off: 0.5 s runs 31 frames, not 30, so a delay
    // of just that length is over.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        events.push_back(what);
        // Notes made on the test's own thread are listed a second time, so an empty onMain shows
        // that the call-backs came from elsewhere.
        if (std::this_thread::get_id() == mainThread) onMain.push_back(what);
    }
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        // Returns a copy made under the lock, so a test compares a list that no longer changes.
        return events;
    }
    void TapClose() {
        engine::Button* close = engine::UISystem::FindVisibleButton("AdClose");
        ASSERT_NE(close, nullptr);
        const engine::Vector2 p = close->ScreenRect().center();
        engine::Input::State().TouchDown(1, p);
        Frames(1);
        engine::Input::State().TouchUp(1, p);
        Frames(2);
    }

    engine::Engine engine;
    std::mutex mutex;
    std::vector<std::string> events, onMain;
    // Taken while the fixture is built, which happens on the thread that then runs the test and
    // its frames.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdNetworks, AdmobCallsBackOnItsOwnThreadAfterTheLoadDelay) {
    MobileAds::Initialize([this] { Note("init"); });
    std::shared_ptr<AdmobInterstitialAd> held;
    AdmobInterstitialAd::Load("unit", {}, [&](std::shared_ptr<AdmobInterstitialAd> ad, const AdmobError* e) {
        Note(e ? "failed" : "loaded");
        // Keeps the ad alive once the call-back has returned, so that it can still be asked below.
        held = ad;
    });
    Frames(1);
    EXPECT_TRUE(Events().empty()) << "nothing answers at once";
    // Longer than 1.6 s, the highest latency FillFollowsTheModeAndTheSeed allows, so the load has
    // answered whatever delay was drawn.
    Seconds(1.7f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"init", "loaded"}));
    EXPECT_TRUE(onMain.empty()) << "every call-back came on the network's thread";
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->CanShowAd());
}

// The same seed decides the same way; sparse fills some and not all; none and offline fill nothing.
TEST_F(AdNetworks, FillFollowsTheModeAndTheSeed) {
    auto run = [](AdFillMode mode, std::uint64_t seed) {
        // Configured anew for each run, so the 40 answers depend on mode and seed and not on the
        // run before. They come back as one string of 1s and 0s, which compares the pattern and
        // not just the count.
        AdFill::Configure(mode, seed);
        std::string fills;
        for (std::uint64_t n = 0; n < 40; ++n) fills += AdFill::DecideLoad("Admob", "rewarded", n).fills ? '1' : '0';
        return fills;
    };
    EXPECT_EQ(run(AdFillMode::Full, 7), std::string(40, '1'));
    // Fail mode still fills each load; the failure comes when the ad is shown.
    EXPECT_EQ(run(AdFillMode::Fail, 7), std::string(40, '1'));
    EXPECT_EQ(run(AdFillMode::None, 7), std::string(40, '0'));
    const std::string sparse = run(AdFillMode::Sparse, 7);
    EXPECT_EQ(sparse, run(AdFillMode::Sparse, 7));
    EXPECT_NE(sparse, run(AdFillMode::Sparse, 8));
    const auto ones = std::count(sparse.begin(), sparse.end(), '1');
    // Sparse has to fill between 9 and 31 of the 40, so neither nearly none nor nearly all would
    // pass.
    EXPECT_GT(ones, 8);
    EXPECT_LT(ones, 32);
    engine::Device::SetOffline(true);
    EXPECT_EQ(run(AdFillMode::Full, 7), std::string(40, '0'));
    EXPECT_EQ(AdFill::DecideLoad("Admob", "rewarded", 0).error, "No network connection");
    // The device is still offline here, so refused loads keep to the same range. The 1.7 s waits
    // in the other tests rest on its upper end.
    for (std::uint64_t n = 0; n < 40; ++n) {
        const double latency = AdFill::DecideLoad("AppLovin", "banner", n).latency;
        EXPECT_GE(latency, 0.4);
        EXPECT_LE(latency, 1.6);
    }
}

// A rewarded ad earns only when its countdown runs out; its close control works at once and
// closing early earns nothing.
TEST_F(AdNetworks, RewardedCardEarnsOnlyWhenWatchedToTheEnd) {
    for (bool watch : {false, true}) {
        // Both rounds share one fixture, so the notes of the first must go before the second is
        // compared.
        events.clear();
        MobileAds::Initialize([] {});
        std::shared_ptr<AdmobRewardedAd> ad;
        AdmobRewardedAd::Load("unit", {}, [&](std::shared_ptr<AdmobRewardedAd> a, const AdmobError*) { ad = a; });
        Seconds(1.7f);
        ASSERT_TRUE(ad);
        // Micros are millionths of a currency unit: 4200 stands for 0.0042.
        ad->OnAdPaid = [this](AdmobPaidValue v) { Note("paid " + std::to_string(v.valueMicros)); };
        ad->OnAdImpressionRecorded = [this] { Note("impression"); };
        ad->OnAdFullScreenContentClosed = [this] { Note("closed"); };
        ad->Show([this](AdmobReward) { Note("earned"); });
        Frames(1);
        ASSERT_NE(FullScreenAdCard::Current(), nullptr);
        EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
        if (watch) Seconds(FullScreenAdCard::kRewardedSeconds);
        TapClose();
        EXPECT_EQ(FullScreenAdCard::Current(), nullptr);
        // Impression and payment come from showing the ad, so closing early still pays; the
        // reward, if earned, is noted before the close.
        std::vector<std::string> expected = {"impression", "paid 4200"};
        if (watch) expected.push_back("earned");
        expected.push_back("closed");
        EXPECT_EQ(Events(), expected) << "watched " << watch;
    }
}

TEST_F(AdNetworks, InterstitialClosesOnlyAfterItsCountdown) {
    MaxSdk::Events().OnInterstitialHidden.Add([this](std::string, MaxAdInfo) { Note("hidden"); });
    MaxSdk::Events().OnInterstitialRevenuePaid.Add(
        [this](std::string unit, MaxAdInfo info) { Note(unit + " " + info.format + " " + std::to_string(info.revenue)); });
    MaxSdk::InitializeSdk({"inter"});
    Seconds(0.5f);
    MaxSdk::LoadInterstitial("inter");
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter"));
    Seconds(1.7f);
    ASSERT_TRUE(MaxSdk::IsInterstitialReady("inter"));
    MaxSdk::ShowInterstitial("inter");
    Frames(2);
    EXPECT_EQ(engine::UISystem::FindVisibleButton("AdClose"), nullptr) << "not before the countdown";
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter"));
    ASSERT_NE(FullScreenAdCard::Current(), nullptr);
    // Looked up through the card's transform, since FindVisibleButton cannot return a control that
    // is still hidden.
    const engine::Transform* control = FullScreenAdCard::Current()->transform().Find("AdClose");
    ASSERT_NE(control, nullptr);
    // For a countdown of K frames, the 2 above and K - 29 here make K - 27: not over yet. The 31
    // frames of the next wait bring it to K + 4.
    Seconds(FullScreenAdCard::kInterstitialSeconds - 0.5f);
    EXPECT_FALSE(control->gameObject().activeInHierarchy()) << "a close control that cannot be used is not shown";
    Seconds(0.5f);
    EXPECT_TRUE(control->gameObject().activeInHierarchy());
    TapClose();
    // std::to_string writes six decimals, so a revenue of 0.0018 reads 0.001800.
    EXPECT_EQ(Events(), (std::vector<std::string>{"inter INTER 0.001800", "hidden"}));
}

TEST_F(AdNetworks, FailModeFillsButEveryShowFails) {
    AdFill::Configure(AdFillMode::Fail, 1);
    MaxSdk::Events().OnRewardedDisplayFailed.Add([this](std::string, MaxError e) { Note("failed: " + e.message); });
    MaxSdk::InitializeSdk({"rew"});
    Seconds(0.5f);
    MaxSdk::LoadRewardedAd("rew");
    Seconds(1.7f);
    ASSERT_TRUE(MaxSdk::IsRewardedAdReady("rew"));
    MaxSdk::ShowRewardedAd("rew");
    Frames(1);
    EXPECT_EQ(FullScreenAdCard::Current(), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"failed: The ad could not be shown"}));
}

// A banner shows once it is both shown and filled, and earns each time new content is on screen.
TEST_F(AdNetworks, BannerAppearsWhenShownAndFilled) {
    auto view = AdmobBannerView::Create("banner", AdmobSize::Banner(), AdmobPosition::Bottom);
    view->OnBannerAdLoaded = [this] { Note("loaded"); };
    view->OnAdPaid = [this](AdmobPaidValue v) { Note("paid " + std::to_string(v.valueMicros)); };
    // Hidden before loading, to show that a filled banner reports itself loaded but neither
    // appears nor earns until Show.
    view->Hide();
    view->LoadAd({});
    Seconds(1.7f);
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded"}));
    view->Show();
    Frames(1);
    EXPECT_TRUE(view->Visible());
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "paid 120"}));
    bool seen = false;
    // A result of 0 from find means the label starts with this text; a match further in does not
    // count.
    for (const auto& t : engine::UISystem::VisibleTexts()) seen |= t.label.find("Admob banner ad") == 0;
    EXPECT_TRUE(seen);
    view->Destroy();
    Frames(1);
    EXPECT_FALSE(view->Visible());
}

}  // namespace
