/*
 * Drives AppLovin's MAX SDK for banners, interstitials, rewarded and app-open ads. Initialize
 * passes on ids and settings and starts the SDK; OnInitialized, posted from the start event, then
 * subscribes to the ad events and issues the first loads. The events are shared by all units, so
 * each ad handler first compares the unit id. Handlers post most of their work to the main thread,
 * and the few flags they touch directly are atomic. Subscription tokens are kept by kind in the
 * order they were added, which Unsubscribe depends on.
 */
#include "game/monetization/AdNetworkAppLovin.h"

#include <utility>

#include "game/monetization/AdConstants.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/monetization/MonetizationLogger.h"
#include "game/monetization/ThreadDispatcher.h"
#include "platform/ads/MaxSdk.h"

using platform::MaxAdInfo;
using platform::MaxError;
using platform::MaxSdk;

namespace {
// Tells Unsubscribe which group of events a token list belongs to.
enum Kind { kBanner, kInterstitial, kRewarded, kAppOpen };

// The handle is made on the main thread and only read on the network's.
template <class F>
void Post(const engine::Ref<AdNetworkAppLovin>& ref, F step) {
    // The adapter is looked up when the queue drains, so steps left over after its destruction are
    // skipped.
    ThreadDispatcher::Enqueue([ref, step = std::move(step)]() mutable {
        if (AdNetworkAppLovin* a = ref.Get()) step(*a);
    });
}
}  // namespace

void AdNetworkAppLovin::Initialize() {
    MonetizationLogger::Log("Initializing Applovin...");
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The advertising id may be absent; the start then goes on without registering a test device.
    if (ads->TestAds)
        if (auto id = AdsManager::GetAdvertisingID()) MaxSdk::SetTestDeviceAdvertisingIdentifiers({*id});
    // Subscribed before InitializeSdk below, so that the start event cannot be missed. The token
    // test keeps a repeated Initialize from adding a second handler, which would run OnInitialized
    // twice.
    if (!m_InitToken)
        m_InitToken = MaxSdk::Events().OnSdkInitialized.Add([self = Self()](platform::MaxSdkConfiguration) {
            Post(self, [](AdNetworkAppLovin& a) { a.OnInitialized(); });
        });
    BannerID = ads->MaxBanner;
    InterstitialID = ads->MaxInterstitial;
    RewardedID = ads->MaxRewarded;
    AppopenID = ads->MaxAppopen;
    // The list holds two units when ads are removed and four otherwise.
    std::vector<std::string> units = {InterstitialID, RewardedID};
    if (!AdConstants::AdsRemoved()) {
        units.push_back(BannerID);
        units.push_back(AppopenID);
    }
    // The settings are handed over before InitializeSdk, so the start already runs under them.
    MaxSdk::SetVerboseLogging(AdConstants::UseLogs());
    MaxSdk::SetIsAgeRestrictedUser(ads->IsForFamily);
    MaxSdk::SetSdkKey(ads->MaxSDKKey);
    MaxSdk::InitializeSdk(units);
}

// Drops only the start event, so a start reported later is not acted on; the ad subscriptions are
// left alone. It can be called repeatedly, which OnDestroy makes use of.
void AdNetworkAppLovin::OnDisable() {
    if (m_InitToken) MaxSdk::Events().OnSdkInitialized.Remove(m_InitToken);
    m_InitToken = 0;
}

void AdNetworkAppLovin::OnDestroy() {
    OnDisable();
    Unsubscribe(m_Banner, kBanner);
    Unsubscribe(m_Interstitial, kInterstitial);
    Unsubscribe(m_Rewarded, kRewarded);
    Unsubscribe(m_AppOpen, kAppOpen);
    // This token is kept outside m_AppOpen, where positions have a meaning, and its handler also
    // unsubscribes itself after the first show.
    if (m_AppOpenLoadedToken) MaxSdk::Events().OnAppOpenLoaded.Remove(m_AppOpenLoadedToken);
    m_AppOpenLoadedToken = 0;
}

// A token is a plain number that does not say which event issued it, so its index does:
// m_Rewarded[3] belongs to OnRewardedReceivedReward. If a subscription is added or moved in one of
// the subscribing methods, the cases here must change with it, or Remove goes to the wrong event.
void AdNetworkAppLovin::Unsubscribe(std::vector<int>& tokens, int kind) {
    platform::MaxSdkEvents& e = MaxSdk::Events();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int t = tokens[i];
        switch (kind) {
            case kBanner:
                if (i == 0) e.OnBannerLoadFailed.Remove(t);
                if (i == 1) e.OnBannerLoaded.Remove(t);
                if (i == 2) e.OnBannerRevenuePaid.Remove(t);
                break;
            case kInterstitial:
                if (i == 0) e.OnInterstitialHidden.Remove(t);
                if (i == 1) e.OnInterstitialLoadFailed.Remove(t);
                if (i == 2) e.OnInterstitialRevenuePaid.Remove(t);
                break;
            case kRewarded:
                if (i == 0) e.OnRewardedHidden.Remove(t);
                if (i == 1) e.OnRewardedLoadFailed.Remove(t);
                if (i == 2) e.OnRewardedRevenuePaid.Remove(t);
                if (i == 3) e.OnRewardedReceivedReward.Remove(t);
                break;
            case kAppOpen:
                if (i == 0) e.OnAppOpenHidden.Remove(t);
                if (i == 1) e.OnAppOpenDisplayed.Remove(t);
                if (i == 2) e.OnAppOpenRevenuePaid.Remove(t);
                break;
        }
    }
    // The Subscribe methods take a non-empty list as already subscribed, so clearing it is what
    // permits subscribing again.
    tokens.clear();
}

// The returns narrow the setup step by step: rewarded ads in every case, banner and interstitial
// unless ads are removed, app-open ads only if the game is also not set for families. Each kind
// subscribes before it loads, so that an early result is handled.
void AdNetworkAppLovin::OnInitialized() {
    isInitialized = true;
    SubscribeRewarded();
    // The first rewarded load waits five seconds, while the interstitial is requested at once.
    // HasRewarded with doRequest set can still ask sooner.
    StartRoutine(LoadAfter(5.0f, true));
    if (AdConstants::AdsRemoved()) return;
    InitializeBannerAds();
    SubscribeInterstitial();
    RequestInterstitial();
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsForFamily) return;
    SubscribeAppOpen();
    RequestAppOpen();
}

// Waits without blocking the main thread, then loads one ad: a rewarded one if the flag is true,
// otherwise an interstitial. The start uses 5 seconds and the retries 2.
engine::Routine AdNetworkAppLovin::LoadAfter(float seconds, bool rewarded) {
    co_await engine::WaitForSeconds(seconds);
    if (rewarded)
        RequestRewardedAd();
    else
        RequestInterstitial();
}

// ---------------------------------------------------------------- banner

void AdNetworkAppLovin::InitializeBannerAds() {
    // One flag guards both the banner and its three subscriptions, so repeated calls from
    // HasBanner add nothing twice.
    if (bannerCreated) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    MaxSdk::CreateBanner(BannerID, AdsManager::MaxBannerPos());
    MaxSdk::StartBannerAutoRefresh(BannerID);
    MaxSdk::SetBannerExtraParameter(BannerID, "adaptive_banner", "true");
    MaxSdk::SetBannerBackgroundColor(BannerID, ads->BannerBgColor);
    platform::MaxSdkEvents& e = MaxSdk::Events();
    // The handlers carry their own copy of the id, so on the network's thread they need not read
    // BannerID.
    const std::string unit = BannerID;
    m_Banner.push_back(e.OnBannerLoadFailed.Add([self = Self(), unit](std::string u, MaxError) {
        if (u != unit) return;
        Post(self, [](AdNetworkAppLovin& a) {
            // With auto-refresh on, a failure can follow a success, so the flag has to be taken
            // back here.
            a.bannerLoaded = false;
            // OnMaxBannerFailed() returns a callable that may be empty; it is tested first, and
            // the second pair of parentheses calls it.
            if (AdsManager* m = AdsManager::Instance(); m && m->OnMaxBannerFailed()) m->OnMaxBannerFailed()();
        });
    }));
    m_Banner.push_back(e.OnBannerLoaded.Add([self = Self(), unit](std::string u, MaxAdInfo) {
        if (u != unit) return;
        Post(self, [](AdNetworkAppLovin& a) {
            a.bannerLoaded = true;
            if (AdsManager* m = AdsManager::Instance(); m && m->OnMaxBannerLoaded()) m->OnMaxBannerLoaded()();
        });
    }));
    m_Banner.push_back(e.OnBannerRevenuePaid.Add([self = Self(), unit](std::string u, MaxAdInfo info) {
        if (u != unit) return;
        Post(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(info, AdFormat::Banner); });
    }));
    bannerCreated = true;
    // The half-width banner is 320 wide, as in the AdMob adapter; otherwise no width is set.
    if (ads->BannerSize == AdsManager::BannerWidth::Half) MaxSdk::SetBannerWidth(BannerID, 320.0f);
}

// Also creates the banner when needed: the first call after a DestroyBanner starts a new one and
// answers false, and later calls answer true once its load event has been handled.
bool AdNetworkAppLovin::HasBanner() {
    if (bannerCreated) return bannerLoaded;
    if (isInitialized) InitializeBannerAds();
    return false;
}

// Makes no check of its own; a true answer from HasBanner is what tells that the banner is created
// and loaded.
void AdNetworkAppLovin::ShowBanner() { MaxSdk::ShowBanner(BannerID); }

void AdNetworkAppLovin::HideBanner() {
    if (isInitialized && bannerCreated) MaxSdk::HideBanner(BannerID);
}

void AdNetworkAppLovin::DestroyBanner() {
    if (!isInitialized) return;
    bannerLoaded = false;
    if (!bannerCreated) return;
    bannerCreated = false;
    // The handlers go before the banner does, so events raised by its destruction no longer reach
    // them. With bannerCreated false, the next HasBanner can build a new one.
    Unsubscribe(m_Banner, kBanner);
    MaxSdk::DestroyBanner(BannerID);
}

// ---------------------------------------------------------------- interstitial

void AdNetworkAppLovin::SubscribeInterstitial() {
    if (!m_Interstitial.empty()) return;
    platform::MaxSdkEvents& e = MaxSdk::Events();
    const std::string unit = InterstitialID;
    m_Interstitial.push_back(e.OnInterstitialHidden.Add([self = Self(), unit](std::string u, MaxAdInfo) {
        if (u != unit) return;
        // The placement is reported on closing, whereas the AdMob adapter reports it on
        // impression. The reward is also invoked here, as an interstitial has no reward event.
        Post(self, [](AdNetworkAppLovin& a) {
            AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdsManager::InterstitialType());
            AdsManager::InvokeReward();
            a.RequestInterstitial();
        });
    }));
    // On the network's thread: one retry after a failure, until an interstitial is found ready again.
    m_Interstitial.push_back(e.OnInterstitialLoadFailed.Add([self = Self(), unit](std::string u, MaxError) {
        AdNetworkAppLovin* a = self.Get();
        // The exchange reads and clears the flag in one step. Of two failures in a row, the first
        // sees true and schedules a load two seconds later, and the second sees false and stops.
        // The unit is compared first, so a failure of another unit does not use up the retry.
        if (u != unit || !a || !a->reqInterstitialOnFail.exchange(false)) return;
        Post(self, [](AdNetworkAppLovin& s) { s.StartRoutine(s.LoadAfter(2.0f, false)); });
    }));
    m_Interstitial.push_back(e.OnInterstitialRevenuePaid.Add([self = Self(), unit](std::string u, MaxAdInfo info) {
        if (u != unit) return;
        Post(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(info, AdFormat::Interstitial); });
    }));
}

void AdNetworkAppLovin::RequestInterstitial() { MaxSdk::LoadInterstitial(InterstitialID); }

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
    if (!isInitialized) return false;
    if (MaxSdk::IsInterstitialReady(InterstitialID)) {
        // A ready ad shows that loading works again, so the next failure is allowed its one retry.
        reqInterstitialOnFail = true;
        return true;
    }
    // The load only begins here, so the answer is still false and the caller has to ask again
    // later.
    if (doRequest) RequestInterstitial();
    return false;
}

void AdNetworkAppLovin::ShowInterstitial() { MaxSdk::ShowInterstitial(InterstitialID); }

// ---------------------------------------------------------------- rewarded

void AdNetworkAppLovin::SubscribeRewarded() {
    if (!m_Rewarded.empty()) return;
    platform::MaxSdkEvents& e = MaxSdk::Events();
    const std::string unit = RewardedID;
    m_Rewarded.push_back(e.OnRewardedHidden.Add([self = Self(), unit](std::string u, MaxAdInfo) {
        if (u != unit) return;
        // No reward is invoked on closing; it has its own event below. Closing only reports the
        // placement and loads the next ad.
        Post(self, [](AdNetworkAppLovin& a) {
            AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdFormat::Rewarded);
            a.RequestRewardedAd();
        });
    }));
    m_Rewarded.push_back(e.OnRewardedLoadFailed.Add([self = Self(), unit](std::string u, MaxError) {
        AdNetworkAppLovin* a = self.Get();
        // Same single retry as for interstitials, but on a separate flag, so a failure of one kind
        // does not use up the retry of the other.
        if (u != unit || !a || !a->reqRewardedOnFail.exchange(false)) return;
        Post(self, [](AdNetworkAppLovin& s) { s.StartRoutine(s.LoadAfter(2.0f, true)); });
    }));
    m_Rewarded.push_back(e.OnRewardedRevenuePaid.Add([self = Self(), unit](std::string u, MaxAdInfo info) {
        if (u != unit) return;
        Post(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(info, AdFormat::Rewarded); });
    }));
    // This is the token at index 3 in Unsubscribe. The reward's contents are not passed on; the
    // event alone triggers InvokeReward.
    m_Rewarded.push_back(
        e.OnRewardedReceivedReward.Add([self = Self(), unit](std::string u, platform::MaxReward, MaxAdInfo) {
            if (u != unit) return;
            Post(self, [](AdNetworkAppLovin&) { AdsManager::InvokeReward(); });
        }));
}

void AdNetworkAppLovin::RequestRewardedAd() { MaxSdk::LoadRewardedAd(RewardedID); }

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
    if (!isInitialized) return false;
    if (MaxSdk::IsRewardedAdReady(RewardedID)) {
        // Allows one retry again, as in HasInterstitial.
        reqRewardedOnFail = true;
        return true;
    }
    if (doRequest) RequestRewardedAd();
    return false;
}

void AdNetworkAppLovin::ShowRewardedAd() { MaxSdk::ShowRewardedAd(RewardedID); }

// ---------------------------------------------------------------- app-open

void AdNetworkAppLovin::SubscribeAppOpen() {
    if (!m_AppOpen.empty()) return;
    platform::MaxSdkEvents& e = MaxSdk::Events();
    const std::string unit = AppopenID;
    m_AppOpen.push_back(e.OnAppOpenHidden.Add([self = Self(), unit](std::string u, MaxAdInfo) {
        if (u != unit) return;
        Post(self, [](AdNetworkAppLovin& a) {
            a.RequestAppOpen();
            // Cleared so that ShowAppOpen can work again; the banners it hid are then resumed.
            a.m_IsShowingAppOpenAd = false;
            AdsManager::ResumeAllBanners();
        });
    }));
    m_AppOpen.push_back(e.OnAppOpenDisplayed.Add([self = Self(), unit](std::string u, MaxAdInfo) {
        // Set at once on the network's thread, not posted, so ShowAppOpen is blocked without
        // waiting for the queue to drain.
        if (AdNetworkAppLovin* a = self.Get(); a && u == unit) a->m_IsShowingAppOpenAd = true;
    }));
    m_AppOpen.push_back(e.OnAppOpenRevenuePaid.Add([self = Self(), unit](std::string u, MaxAdInfo info) {
        if (u != unit) return;
        Post(self, [info](AdNetworkAppLovin&) { AnalyticsManager::ReportRevenue_Applovin(info, AdFormat::AppOpen); });
    }));
    // On the network's thread: only the first app-open ad after the start may show as it loads.
    m_AppOpenLoadedToken = e.OnAppOpenLoaded.Add([self = Self(), unit, events = &e](std::string u, MaxAdInfo) {
        AdNetworkAppLovin* a = self.Get();
        // While ShowAppOpenOnLoad is false, loads pass without effect and the subscription stays.
        // The first load that finds it true clears it, posts the show and ends the subscription.
        if (u != unit || !a || !a->ShowAppOpenOnLoad.exchange(false)) return;
        Post(self, [](AdNetworkAppLovin& s) { s.ShowAppOpen(); });  // not paced: the first one only
        events->OnAppOpenLoaded.Remove(a->m_AppOpenLoadedToken);
    });
}

void AdNetworkAppLovin::RequestAppOpen() { MaxSdk::LoadAppOpenAd(AppopenID); }

// Does nothing before the start or while an app-open ad is on screen, so two cannot overlap. An ad
// that is not ready is only requested, and this call shows nothing.
void AdNetworkAppLovin::ShowAppOpen() {
    if (!isInitialized || m_IsShowingAppOpenAd) return;
    if (!MaxSdk::IsAppOpenAdReady(AppopenID)) {
        RequestAppOpen();
        return;
    }
    // Hidden only once an ad is known to be ready, because it is the ad's hidden event that
    // resumes the banners.
    AdsManager::HideAllBanners();
    MaxSdk::ShowAppOpenAd(AppopenID);
}
