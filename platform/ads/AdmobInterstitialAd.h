#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdmobFullScreenAd.h"

namespace platform {

// An interstitial of the AdMob stand-in.
class AdmobInterstitialAd : public AdmobFullScreenAd {
public:
    // `done` runs on the network's thread with the loaded ad, or with none and the error.
    static void Load(const std::string& adUnitId, const AdmobRequest& request,
                     std::function<void(std::shared_ptr<AdmobInterstitialAd>, const AdmobError*)> done);
    void Show() { ShowCard(nullptr); }

private:
    AdmobInterstitialAd(std::string adUnitId, AdmobRequest request)
        : AdmobFullScreenAd(std::move(adUnitId), std::move(request), false) {}
};

}  // namespace platform
