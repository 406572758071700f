#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/monetization/AdNetworkBase.h"
#include "platform/ads/AdmobTypes.h"

namespace platform {
class AdmobBannerView;
class AdmobInterstitialAd;
class AdmobRewardedAd;
}  // namespace platform

// The AdMob network behind the ads façade: the standard banner until AppLovin's has content, the
// MREC, the collapsible banner, interstitials and rewarded ads. Every network call-back comes on
// the network's thread and only posts its work to the main-thread queue.
class AdNetworkAdmob : public AdNetworkBase {
public:
    std::shared_ptr<platform::AdmobBannerView> bannerView;
    std::shared_ptr<platform::AdmobBannerView> mrecView;
    std::shared_ptr<platform::AdmobInterstitialAd> interstitialAd;
    std::shared_ptr<platform::AdmobRewardedAd> rewardedAd;
    bool BannerStatus = false;
    std::string bannerAdUnit, mrecAdUnit, interAdUnitId, rewardAdUnitId;
    std::string collAdUnitId;
    std::shared_ptr<platform::AdmobBannerView> _bannerView;
    bool _CollBannerStatus = false;

    void Initialize() override;
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowMREC();
    void HideMREC();
    void DestroyMREC();
    void ShowCollBanner();
    void HideCollBanner();
    void DestroyCollBanner();
    bool HasInterstitial(bool doRequest) override;
    void ShowInterstitial();
    bool HasRewarded(bool doRequest) override;
    void ShowRewardedAd();
    void RequestRewardedAd();
    // A request with "npa" = "1" unless ads may be personalised.
    static platform::AdmobRequest CreateAdRequest();

    void OnDestroy() override;

private:
    engine::Ref<AdNetworkAdmob> Self() { return engine::Ref<AdNetworkAdmob>(this); }
    void OnInitialized();
    void AssignIDs();
    void RequestBanner();
    void RequestMREC();
    void RequestCollBanner();
    void RequestInterstitial();
    int m_AppStateToken = 0;
};
