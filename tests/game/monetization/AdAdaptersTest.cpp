#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/AdNetworkAdmob.h"
#include "game/monetization/AdNetworkAppLovin.h"
#include "game/monetization/AdsManager.h"
#include "platform/ads/AdmobBannerView.h"
#include "platform/ads/AdmobInterstitialAd.h"
#include "platform/ads/AdmobRewardedAd.h"
#include "platform/ads/MaxSdk.h"
#include "platform/ads/MobileAds.h"
#include "tests/game/AdsRig.h"
#include "tests/game/monetization/AnalyticsFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AdAdapters : public ::testing::Test {
protected:
    AdAdapters() {
        engine::PlayerPrefs::DeleteAll();
        engine.AddSystem<engine::UISystem>();
    }
    ~AdAdapters() override {
        engine::Time::SetTimeScale(1.0f);
        platform::AdFill::Configure(platform::AdFillMode::Full, 0x5eedULL);
        AdsManager::ForgetRemoteSettings();
        engine::PlayerPrefs::DeleteAll();
    }
    void Run(float seconds) { AdsRig::Run(engine, seconds); }
    static std::string CardTitle() {
        for (const auto& t : engine::UISystem::VisibleTexts())
            if (t.path.find("AdTitle") != std::string::npos) return t.label;
        return {};
    }
    AnalyticsFolder folder;
    engine::Engine engine;
};

// Ads removed: AppLovin starts with the two full-screen units, nothing but rewarded ads is ever
// loaded, banners and interstitials do nothing, and a rewarded ad still shows and rewards.
TEST_F(AdAdapters, AdsRemovedLeavesOnlyRewardedAds) {
    AdConstants::RemoveAds();
    AdsManager* ads = AdsRig::Start(engine);
    EXPECT_EQ(platform::MaxSdk::InitializedAdUnits(), (std::vector<std::string>{"max-interstitial", "max-rewarded"}));
    EXPECT_TRUE(ads->Applovin->HasRewarded(false));
    EXPECT_FALSE(ads->Applovin->HasInterstitial(false));
    EXPECT_FALSE(ads->Admob->HasInterstitial(false));
    EXPECT_FALSE(ads->Applovin->bannerCreated);
    AdsManager::ShowBanner();
    AdsManager::ShowMREC();
    AdsManager::ShowInterstitial("GamePlay_Pause");
    Run(3.0f);
    EXPECT_FALSE(ads->BannerStatus);
    EXPECT_EQ(CardTitle(), "");
    bool rewarded = false;
    AdsManager::ShowRewarded([&rewarded] { rewarded = true; }, "GamePlay_SkipLevel");
    ASSERT_TRUE(AdsRig::Watch(engine));
    Run(0.5f);
    EXPECT_TRUE(rewarded);
}

// A family app: requests are tagged for the under-age, the AppLovin user is age-restricted, and no
// app-open ad is loaded or shown, also on return to the foreground.
TEST_F(AdAdapters, FamilyAppsGetNoAppOpenAds) {
    AdsManager* ads = nullptr;
    {
        // The rig's façade with the family switch set before the start.
        engine::GameObject* obj = engine::GameObject::Create("AdsManager");
        ads = obj->AddComponent<AdsManager>();
        ads->Admob = obj->AddComponent<AdNetworkAdmob>();
        ads->Applovin = obj->AddComponent<AdNetworkAppLovin>();
        ads->IsForFamily = true;
        ads->MaxAppopen = "max-appopen";
        ads->MaxInterstitial = "max-interstitial";
        ads->MaxRewarded = "max-rewarded";
        ads->RewardedID = "admob-rewarded";
        engine.Frame(kFrame);
        AdsManager::Initialize_AdNetworks();
        Run(8.0f);
    }
    EXPECT_TRUE(platform::MobileAds::RequestConfiguration().tagForUnderAgeOfConsent);
    EXPECT_TRUE(platform::MaxSdk::IsAgeRestrictedUser());
    EXPECT_FALSE(platform::MaxSdk::IsAppOpenAdReady("max-appopen"));
    platform::MobileAds::RaiseAppState(platform::AdmobAppState::Foreground);
    ads->Applovin->ShowAppOpen();  // even asked directly, nothing was loaded to show
    Run(2.0f);
    EXPECT_EQ(CardTitle(), "");
}

// Back in the foreground an app-open ad shows, paced: not again within 5 s of game time.
TEST_F(AdAdapters, ReturningToTheForegroundShowsAPacedAppOpenAd) {
    AdsRig::Start(engine);
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return platform::MaxSdk::IsAppOpenAdReady("max-appopen"); }, 3.0f));
    platform::MobileAds::RaiseAppState(platform::AdmobAppState::Foreground);
    Run(0.1f);
    EXPECT_EQ(CardTitle(), "AppLovin \xC2\xB7 App open");
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return platform::MaxSdk::IsAppOpenAdReady("max-appopen"); }, 3.0f));
    platform::MobileAds::RaiseAppState(platform::AdmobAppState::Background);
    platform::MobileAds::RaiseAppState(platform::AdmobAppState::Foreground);
    Run(0.1f);
    EXPECT_EQ(CardTitle(), "") << "within 5 s of the last one";
}

// The first app-open ad after the start shows as it loads when asked; later ones do not.
TEST_F(AdAdapters, OnlyTheFirstAppOpenAdShowsOnLoad) {
    AdsManager* ads = AdsRig::Start(engine);
    engine::PlayerPrefs::SetInt("FirstLaunch", 1);  // not the first launch
    AdsManager::RemoteSettings();
    // The loaded one is shown and hidden; the loads after it must not show themselves.
    AdsManager::SetAppOpenAutoShow(true);
    EXPECT_TRUE(ads->Applovin->ShowAppOpenOnLoad);
    ads->Applovin->ShowAppOpen();
    Run(0.1f);
    ASSERT_EQ(CardTitle(), "AppLovin \xC2\xB7 App open");
    ASSERT_TRUE(AdsRig::Watch(engine));  // its close loads the next one, which shows on load
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return !CardTitle().empty(); }, 3.0f));
    EXPECT_FALSE(ads->Applovin->ShowAppOpenOnLoad);
    ASSERT_TRUE(AdsRig::Watch(engine));
    ads->Applovin->ShowAppOpenOnLoad = true;  // the loaded call-back is gone: nothing shows on load
    Run(3.0f);
    EXPECT_EQ(CardTitle(), "");
}

TEST_F(AdAdapters, SkippedFirstAppOpenConsumesTheFirstLaunchOnlyWhenSettingsAreLoaded) {
    AdsManager* ads = AdsRig::Start(engine);
    AdsManager::ForgetRemoteSettings();
    AdsManager::SetAppOpenAutoShow(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstLaunch")) << "settings not read in this process";
    AdsRemoteSettings skip;
    skip.SkipFirstAppopen = true;
    AdsManager::SetRemoteSettings(skip);
    AdsManager::SetAppOpenAutoShow(true);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("FirstLaunch"));
    EXPECT_FALSE(ads->Applovin->ShowAppOpenOnLoad);
    AdsManager::SetAppOpenAutoShow(true);  // the second launch
    EXPECT_TRUE(ads->Applovin->ShowAppOpenOnLoad);
}

// A half banner: AppLovin's is 320 wide, adaptive, with the configured background.
TEST_F(AdAdapters, HalfBannerSettingsReachTheAppLovinBanner) {
    engine::GameObject* obj = engine::GameObject::Create("AdsManager");
    AdsManager* ads = obj->AddComponent<AdsManager>();
    ads->Applovin = obj->AddComponent<AdNetworkAppLovin>();
    ads->Admob = obj->AddComponent<AdNetworkAdmob>();
    ads->MaxBanner = "max-banner";
    ads->BannerSize = AdsManager::BannerWidth::Half;
    ads->BannerPos = AdAnchor::Center;
    ads->BannerBgColor = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    engine.Frame(kFrame);
    AdsManager::Initialize_AdNetworks();
    Run(3.0f);
    const auto banner = platform::MaxSdk::Banner("max-banner");
    ASSERT_TRUE(banner.exists);
    EXPECT_FLOAT_EQ(banner.width, 320.0f);
    EXPECT_TRUE(banner.adaptive);
    EXPECT_EQ(banner.position, platform::MaxBannerPosition::Centered);
    EXPECT_FLOAT_EQ(banner.background.b, 0.6f);
    ads->BannerPos = static_cast<AdAnchor>(42);
    EXPECT_EQ(AdsManager::MaxBannerPos(), platform::MaxBannerPosition::BottomCenter);
    ads->BannerPos = AdAnchor::Center;
    AdsManager::RepositionBanner(AdAnchor::Center, AdsManager::BannerWidth::Half);
    EXPECT_TRUE(platform::MaxSdk::Banner("max-banner").exists) << "same place and width: nothing destroyed";
    AdsManager::RepositionBanner(AdAnchor::Top, AdsManager::BannerWidth::Half);
    EXPECT_FALSE(platform::MaxSdk::Banner("max-banner").exists);
}

// Two failed interstitial loads in a row: one retry after 2 s, then nothing until an availability
// check asks again (which gets no retry of its own).
TEST_F(AdAdapters, AFailedInterstitialIsRetriedOnce) {
    std::atomic<int> failures{0};
    platform::MaxSdk::Events().OnInterstitialLoadFailed.Add(
        [&failures](std::string unit, platform::MaxError) { failures += unit == "max-interstitial"; });
    AdsManager* ads = AdsRig::Start(engine, platform::AdFillMode::None);
    Run(5.0f);
    EXPECT_EQ(failures, 2) << "the start-up's load and one retry";
    EXPECT_FALSE(ads->Applovin->HasInterstitial(true));
    Run(6.0f);
    EXPECT_EQ(failures, 3) << "the check's own load, and no retry after it";
}

// Without personalised ads every AdMob request but the collapsible one carries "npa" = "1"; the
// collapsible one carries only "collapsible" = "bottom", and uses the public test unit in test mode.
TEST_F(AdAdapters, AdmobRequestsCarryTheConsentExtra) {
    engine::PlayerPrefs::SetInt("UMP_isPersonalized", 0);
    AdsManager* ads = AdsRig::Start(engine);
    ASSERT_TRUE(ads->Admob->interstitialAd && ads->Admob->rewardedAd);
    EXPECT_EQ(ads->Admob->interstitialAd->request().extras.at("npa"), "1");
    EXPECT_EQ(ads->Admob->rewardedAd->request().extras.at("npa"), "1");
    AdsManager::ShowMREC();
    ads->TestAds = true;
    AdsManager::ShowCollapsibleBanner();
    ASSERT_TRUE(ads->Admob->mrecView && ads->Admob->_bannerView);
    EXPECT_EQ(ads->Admob->mrecView->lastRequest().extras.at("npa"), "1");
    EXPECT_EQ(ads->Admob->_bannerView->lastRequest().extras,
              (std::map<std::string, std::string>{{"collapsible", "bottom"}}));
    EXPECT_EQ(ads->Admob->collAdUnitId, "ca-app-pub-3940256099942544/2014213617");
    ads->TestAds = false;
    ads->CollapsibleID.clear();
    AdsManager::DestroyCollapsibleBanner();
    AdsManager::ShowCollapsibleBanner();
    EXPECT_TRUE(ads->Admob->_CollBannerStatus);
    EXPECT_FALSE(ads->Admob->_bannerView) << "no unit: nothing shown";
}

// The start-up reports the consent event each start and the version event once per version.
TEST_F(AdAdapters, TheVersionEventComesOncePerVersion) {
    AdsManager* first = AdsRig::Start(engine);
    auto versions = [this] {
        int n = 0;
        for (const auto& l : folder.Lines("analytics/metrics.jsonl"))
            n += l.value("params", "") == R"({"Monetization":{"Version":"3.0.0"}})";
        return n;
    };
    EXPECT_EQ(versions(), 1);
    EXPECT_FALSE(engine::PlayerPrefs::GetString("AppVersion").empty());
    // The next launch of the same version: a new façade starts again.
    engine::Object::Destroy(&first->gameObject());
    engine.Frame(kFrame);
    AdsRig::Start(engine);
    Run(2.0f);  // past the start-up's last step
    int consents = 0;
    for (const auto& l : folder.Lines("analytics/metrics.jsonl"))
        consents += l.value("params", "").find("PersonalizedAds") != std::string::npos;
    EXPECT_EQ(consents, 2);
    EXPECT_EQ(versions(), 1);
}

}  // namespace
