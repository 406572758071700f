#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/monetization/AdNetworkBase.h"

// The AppLovin network behind the ads façade: preferred for the standard banner, interstitials and
// rewarded ads, and the only one for app-open ads. It keeps one ad of each full-screen kind loading
// or loaded and retries a failed load once. Its call-backs come on the network's thread; most only
// post their work to the main-thread queue.
class AdNetworkAppLovin : public AdNetworkBase {
public:
    std::string BannerID, InterstitialID, RewardedID, AppopenID;
    // Touched on the network's thread too.
    std::atomic<bool> reqInterstitialOnFail{true};
    std::atomic<bool> reqRewardedOnFail{true};
    bool bannerCreated = false;
    bool bannerLoaded = false;
    // Show the next app-open ad as soon as it loads.
    std::atomic<bool> ShowAppOpenOnLoad{false};
    std::atomic<bool> m_IsShowingAppOpenAd{false};

    void Initialize() override;
    void InitializeBannerAds();
    bool HasBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool HasInterstitial(bool doRequest) override;
    void ShowInterstitial();
    bool HasRewarded(bool doRequest) override;
    void ShowRewardedAd();
    void ShowAppOpen();

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<AdNetworkAppLovin> Self() { return engine::Ref<AdNetworkAppLovin>(this); }
    void OnInitialized();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void SubscribeAppOpen();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestAppOpen();
    engine::Routine LoadAfter(float seconds, bool rewarded);
    void Unsubscribe(std::vector<int>& tokens, int kind);

    int m_InitToken = 0;
    int m_AppOpenLoadedToken = 0;
    // Subscriptions by kind: banner, interstitial, rewarded, app-open.
    std::vector<int> m_Banner, m_Interstitial, m_Rewarded, m_AppOpen;
};
