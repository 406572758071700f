/*
 * Runs AdMob's banner views and full-screen ads. Once the SDK reports its start, the ad units are
 * chosen and the full-screen ads are loaded ahead, while a banner-like view is created when it is
 * first wanted. The ad callbacks capture a handle to the adapter and queue their work through
 * Post, so their changes to its fields happen when the main-thread queue drains. A failed load
 * drops a banner-like view, and closing a full-screen ad requests its successor.
 */
#include "game/monetization/AdNetworkAdmob.h"

#include <utility>

#include "engine/core/Ref.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/monetization/ConsentFlow.h"
#include "game/monetization/MonetizationLogger.h"
#include "game/monetization/ThreadDispatcher.h"
#include "platform/ads/AdmobBannerView.h"
#include "platform/ads/AdmobInterstitialAd.h"
#include "platform/ads/AdmobRewardedAd.h"
#include "platform/ads/MobileAds.h"

namespace {
// Runs `step` on the main thread at the next drain, if the adapter still lives.
// The handle is made on the main thread and only read on the network's.
template <class F>
void Post(const engine::Ref<AdNetworkAdmob>& ref, F step) {
    // The handle is resolved when the step runs, not when it is queued, so a step whose adapter
    // was destroyed in between is dropped.
    ThreadDispatcher::Enqueue([ref, step = std::move(step)]() mutable {
        if (AdNetworkAdmob* a = ref.Get()) step(*a);
    });
}

// The cast relies on AdAnchor and the platform enumeration sharing their numbers. Center (6) is
// passed on as it is, while 7 or -1 becomes Bottom; a new anchor needs the upper bound raised too.
platform::AdmobPosition PositionOf(AdAnchor a) {
    const int v = static_cast<int>(a);
    return v >= 0 && v <= 6 ? static_cast<platform::AdmobPosition>(v) : platform::AdmobPosition::Bottom;
}
}  // namespace

void AdNetworkAdmob::Initialize() {
    MonetizationLogger::Log("Initializing Admob...");
    AdsManager* ads = AdsManager::Instance();
    platform::MobileAds::SetAppPauseOnBackground(true);
    // Given before Initialize, so the setting is in place before the first ad request. With no
    // AdsManager the flag is false.
    platform::MobileAds::SetRequestConfiguration({ads && ads->IsForFamily});
    platform::MobileAds::SetDeliverEventsOnMainThread(false);  // this adapter moves them itself
    // The completion goes through Post, so OnInitialized and the first requests run from the
    // main-thread queue and not on the SDK's thread.
    platform::MobileAds::Initialize([self = Self()] { Post(self, [](AdNetworkAdmob& a) { a.OnInitialized(); }); });
    // A token of 0 means not subscribed. The test keeps a repeated Initialize from reporting each
    // app-state change twice.
    if (!m_AppStateToken)
        m_AppStateToken = platform::MobileAds::AppStateChanged().Add([](platform::AdmobAppState s) {
            AdsManager::OnAppStateChanged(s == platform::AdmobAppState::Foreground);
        });
}

// Zeroing the token makes a second call harmless and lets a later Initialize subscribe again.
void AdNetworkAdmob::OnDestroy() {
    if (m_AppStateToken) platform::MobileAds::AppStateChanged().Remove(m_AppStateToken);
    m_AppStateToken = 0;
}

// The order matters: AssignIDs must come before the requests, because each of them returns at once
// while its unit is empty. Rewarded ads are loaded even when the player has removed ads; the
// interstitial and the banner are not.
void AdNetworkAdmob::OnInitialized() {
    isInitialized = true;
    AssignIDs();
    RequestRewardedAd();
    if (AdConstants::AdsRemoved()) return;
    RequestInterstitial();
    if (BannerStatus) RequestBanner();  // a ShowBanner that came before the start
}

// With no AdsManager the units keep their values, empty at first, and the requests then do
// nothing. The collapsible unit is not set here, since RequestCollBanner works it out itself.
void AdNetworkAdmob::AssignIDs() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    if (ads->TestAds) {
        bannerAdUnit = AdConstants::GetAdmobTestID(AdFormat::Banner);
        mrecAdUnit = AdConstants::GetAdmobTestID(AdFormat::MREC);
        interAdUnitId = AdConstants::GetAdmobTestID(AdFormat::Interstitial);
        rewardAdUnitId = AdConstants::GetAdmobTestID(AdFormat::Rewarded);
    } else {
        bannerAdUnit = ads->BannerID;
        mrecAdUnit = ads->MrecID;
        interAdUnitId = ads->InterstitialID;
        rewardAdUnitId = ads->RewardedID;
    }
}

platform::AdmobRequest AdNetworkAdmob::CreateAdRequest() {
    platform::AdmobRequest r;
    // Consent is read anew for each request, so a changed choice reaches the next load but not an
    // ad already loaded.
    r.extras["npa"] = ConsentFlow::isPersonalized() ? "0" : "1";
    return r;
}

// ---------------------------------------------------------------- standard banner

void AdNetworkAdmob::ShowBanner() {
    // Recorded before the start check, so that OnInitialized can act on an early call. After the
    // start an existing view is simply shown again, and only a missing one leads to a load.
    BannerStatus = true;
    if (!isInitialized) return;
    if (bannerView)
        bannerView->Show();
    else
        RequestBanner();
}

void AdNetworkAdmob::RequestBanner() {
    AdsManager* ads = AdsManager::Instance();
    if (bannerAdUnit.empty() || !ads) return;
    const int width = ads->BannerSize == AdsManager::BannerWidth::Half ? 320 : platform::AdmobSize::kFullWidth;
    // The old view is destroyed explicitly before its pointer is replaced; the callbacks below are
    // written so that its late events cannot touch the new view.
    if (bannerView) bannerView->Destroy();
    bannerView = platform::AdmobBannerView::Create(bannerAdUnit, platform::AdmobSize::AnchoredAdaptive(width),
                                                   PositionOf(ads->BannerPos));
    // The callbacks hold the view weakly, because a shared pointer stored in the view's own
    // callback would keep it alive in a cycle. Comparing lock() with the current view filters late
    // events: if view A was replaced by B, a failure of A does not destroy B.
    std::weak_ptr<platform::AdmobBannerView> view = bannerView;
    bannerView->OnBannerAdLoaded = [self = Self(), view] {
        Post(self, [view](AdNetworkAdmob& a) {
            // HideBanner may have run while the ad was loading; the ad is then hidden as soon as
            // it arrives.
            if (a.bannerView && a.bannerView == view.lock() && !a.BannerStatus) a.bannerView->Hide();
        });
    };
    // Dropping the view through DestroyBanner makes the next ShowBanner start a new request
    // instead of showing a view with no ad.
    bannerView->OnBannerAdLoadFailed = [self = Self(), view](platform::AdmobError) {
        Post(self, [view](AdNetworkAdmob& a) {
            if (a.bannerView && a.bannerView == view.lock()) a.DestroyBanner();
        });
    };
    bannerView->OnAdPaid = [self = Self()](platform::AdmobPaidValue v) {
        Post(self, [v](AdNetworkAdmob& a) { AnalyticsManager::ReportRevenue_Admob(v, AdFormat::Banner, a.bannerAdUnit); });
    };
    // Loading starts after the callbacks are attached, so that even a quick result finds them.
    bannerView->LoadAd(CreateAdRequest());
}

// The view is kept, so ShowBanner can bring it back without a new load. Clearing BannerStatus also
// makes a load still in progress end hidden.
void AdNetworkAdmob::HideBanner() {
    if (bannerView) bannerView->Hide();
    BannerStatus = false;
}

// Clears BannerStatus even when there is no view, which cancels a ShowBanner made before the
// start.
void AdNetworkAdmob::DestroyBanner() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    BannerStatus = false;
}

// ---------------------------------------------------------------- MREC

void AdNetworkAdmob::ShowMREC() {
    // Unlike ShowBanner, a call before the start is not remembered here, and OnInitialized
    // requests no MREC.
    if (!isInitialized) return;
    if (mrecView)
        mrecView->Show();
    else
        RequestMREC();
}

void AdNetworkAdmob::RequestMREC() {
    AdsManager* ads = AdsManager::Instance();
    if (mrecAdUnit.empty() || !ads) return;
    if (mrecView) mrecView->Destroy();
    mrecView = platform::AdmobBannerView::Create(mrecAdUnit, platform::AdmobSize::MediumRectangle(),
                                                 PositionOf(ads->MrecPos));
    std::weak_ptr<platform::AdmobBannerView> view = mrecView;
    // Whether the MREC is wanted is kept in AdsManager::MrecStatus and not in this adapter, so a
    // failure is handed to the manager.
    mrecView->OnBannerAdLoadFailed = [self = Self(), view](platform::AdmobError) {
        Post(self, [view](AdNetworkAdmob& a) {
            if (a.mrecView && a.mrecView == view.lock()) AdsManager::DestroyMREC();
        });
    };
    mrecView->OnBannerAdLoaded = [self = Self(), view] {
        Post(self, [view](AdNetworkAdmob& a) {
            AdsManager* m = AdsManager::Instance();
            // With no AdsManager the ad counts as unwanted and is hidden.
            if (a.mrecView && a.mrecView == view.lock() && (!m || !m->MrecStatus)) a.mrecView->Hide();
        });
    };
    mrecView->OnAdPaid = [self = Self()](platform::AdmobPaidValue v) {
        Post(self, [v](AdNetworkAdmob& a) { AnalyticsManager::ReportRevenue_Admob(v, AdFormat::MREC, a.mrecAdUnit); });
    };
    mrecView->LoadAd(CreateAdRequest());
}

void AdNetworkAdmob::HideMREC() {
    if (mrecView) mrecView->Hide();
}

// Resetting the pointer is what makes the next ShowMREC build and load a new view.
void AdNetworkAdmob::DestroyMREC() {
    if (mrecView) {
        mrecView->Destroy();
        mrecView.reset();
    }
}

// ---------------------------------------------------------------- collapsible banner

void AdNetworkAdmob::ShowCollBanner() {
    // The start check comes before the flag is set, so an early call leaves no trace, the other
    // way round from ShowBanner.
    if (!isInitialized) return;
    _CollBannerStatus = true;
    if (_bannerView)
        _bannerView->Show();
    else
        RequestCollBanner();
}

// The unit is worked out for each request, so a change of TestAds or CollapsibleID applies from
// the next new view. An empty unit returns before the old view is touched.
void AdNetworkAdmob::RequestCollBanner() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    const std::string unit = ads->TestAds ? AdConstants::GetAdmobTestID(AdFormat::Collapsible) : ads->CollapsibleID;
    if (unit.empty()) return;
    collAdUnitId = unit;
    if (_bannerView) _bannerView->Destroy();
    _bannerView = platform::AdmobBannerView::Create(collAdUnitId, platform::AdmobSize::Banner(),
                                                    PositionOf(ads->ColBannerPos));
    std::weak_ptr<platform::AdmobBannerView> view = _bannerView;
    _bannerView->OnBannerAdLoaded = [self = Self(), view] {
        Post(self, [view](AdNetworkAdmob& a) {
            if (a._bannerView && a._bannerView == view.lock() && !a._CollBannerStatus) a._bannerView->Hide();
        });
    };
    _bannerView->OnBannerAdLoadFailed = [self = Self(), view](platform::AdmobError) {
        Post(self, [view](AdNetworkAdmob& a) {
            // Past this test the steps match DestroyCollBanner, so the next ShowCollBanner
            // requests afresh.
            if (!a._bannerView || a._bannerView != view.lock()) return;
            a._bannerView->Destroy();
            a._bannerView.reset();
            a._CollBannerStatus = false;
        });
    };
    platform::AdmobRequest request;  // the collapsible request carries only this extra
    // The value is fixed, whatever position ColBannerPos gives the view.
    request.extras["collapsible"] = "bottom";
    _bannerView->LoadAd(request);
}

void AdNetworkAdmob::HideCollBanner() {
    if (_bannerView) _bannerView->Hide();
    _CollBannerStatus = false;
}

void AdNetworkAdmob::DestroyCollBanner() {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    _CollBannerStatus = false;
}

// ---------------------------------------------------------------- interstitial

bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
    if (!isInitialized) return false;
    if (interstitialAd) {
        if (interstitialAd->CanShowAd()) return true;
        if (doRequest) RequestInterstitial();
        return false;
    }
    if (doRequest) RequestInterstitial();
    return false;
}

void AdNetworkAdmob::RequestInterstitial() {
    if (interAdUnitId.empty()) return;
    if (interstitialAd) interstitialAd->Destroy();  // not showable until the new one arrives
    platform::AdmobInterstitialAd::Load(
        interAdUnitId, CreateAdRequest(),
        [self = Self()](std::shared_ptr<platform::AdmobInterstitialAd> ad, const platform::AdmobError* error) {
            if (error || !ad) return;  // the next availability check asks again
            // The shared pointer in the step keeps the ad alive until the queue drains. Storing
            // the ad and attaching its callbacks in one main-thread step means ShowInterstitial on
            // that thread cannot meet it half set up.
            Post(self, [ad](AdNetworkAdmob& a) {
                a.interstitialAd = ad;
                // The callbacks capture a handle to the adapter and not the ad itself, so the ad
                // does not keep itself alive through them.
                ad->OnAdPaid = [self = engine::Ref<AdNetworkAdmob>(&a)](platform::AdmobPaidValue v) {
                    Post(self, [v](AdNetworkAdmob& s) {
                        AnalyticsManager::ReportRevenue_Admob(v, AdFormat::Interstitial, s.interAdUnitId);
                    });
                };
                ad->OnAdImpressionRecorded = [self = engine::Ref<AdNetworkAdmob>(&a)] {
                    Post(self, [](AdNetworkAdmob&) {
                        // The format is asked of the manager because an interstitial can also
                        // stand in for a rewarded ad.
                        AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdsManager::InterstitialType());
                    });
                };
                ad->OnAdFullScreenContentClosed = [self = engine::Ref<AdNetworkAdmob>(&a)] {
                    Post(self, [](AdNetworkAdmob& s) {
                        // An interstitial has no reward event of its own, so closing it is the
                        // moment for a reward attached to it. The next ad is requested straight
                        // afterwards, to have time to load.
                        AdsManager::InvokeReward();
                        s.RequestInterstitial();
                    });
                };
            });
        });
}

// Does nothing when no ad is held; HasInterstitial tells beforehand whether the held one can be
// shown.
void AdNetworkAdmob::ShowInterstitial() {
    if (interstitialAd) interstitialAd->Show();
}

// ---------------------------------------------------------------- rewarded

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
    if (!isInitialized) return false;
    if (rewardedAd) {
        if (rewardedAd->CanShowAd()) return true;
        if (doRequest) RequestRewardedAd();
        return false;
    }
    if (doRequest) RequestRewardedAd();
    return false;
}

// Built like RequestInterstitial, except that closing the ad only loads the next one. The reward
// hangs on the callback that ShowRewardedAd passes to Show, not on closing.
void AdNetworkAdmob::RequestRewardedAd() {
    if (rewardAdUnitId.empty()) return;
    if (rewardedAd) rewardedAd->Destroy();
    platform::AdmobRewardedAd::Load(
        rewardAdUnitId, CreateAdRequest(),
        [self = Self()](std::shared_ptr<platform::AdmobRewardedAd> ad, const platform::AdmobError* error) {
            // No retry is scheduled after a failure; the next HasRewarded with doRequest set asks
            // again.
            if (error || !ad) return;
            Post(self, [ad](AdNetworkAdmob& a) {
                a.rewardedAd = ad;
                ad->OnAdPaid = [self = engine::Ref<AdNetworkAdmob>(&a)](platform::AdmobPaidValue v) {
                    Post(self, [v](AdNetworkAdmob& s) {
                        AnalyticsManager::ReportRevenue_Admob(v, AdFormat::Rewarded, s.rewardAdUnitId);
                    });
                };
                ad->OnAdImpressionRecorded = [self = engine::Ref<AdNetworkAdmob>(&a)] {
                    Post(self, [](AdNetworkAdmob&) {
                        AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
                    });
                };
                ad->OnAdFullScreenContentClosed = [self = engine::Ref<AdNetworkAdmob>(&a)] { Post(self, [](AdNetworkAdmob& s) { s.RequestRewardedAd(); }); };
            });
        });
}

void AdNetworkAdmob::ShowRewardedAd() {
    if (!rewardedAd) return;
    // The SDK calls this when the reward is earned, so an ad closed too early gives none. The
    // amount it reports is not used.
    rewardedAd->Show([self = Self()](platform::AdmobReward) {
        Post(self, [](AdNetworkAdmob&) { AdsManager::InvokeReward(); });
    });
}
