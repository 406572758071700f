/*
 * Loads interstitials through the shared full-screen path, supplying a factory for the type and
 * casting the result back.
 */
#include "platform/ads/AdmobInterstitialAd.h"

#include <utility>

namespace platform {

void AdmobInterstitialAd::Load(const std::string& adUnitId, const AdmobRequest& request,
                               std::function<void(std::shared_ptr<AdmobInterstitialAd>, const AdmobError*)> done) {
    LoadAs(
        "interstitial",
        [adUnitId, request] {
            // Made with new because the constructor is private, which std::make_shared could not
            // reach.
            return std::shared_ptr<AdmobFullScreenAd>(new AdmobInterstitialAd(adUnitId, request));
        },
        [done = std::move(done)](std::shared_ptr<AdmobFullScreenAd> ad, const AdmobError* error) {
            if (done) done(std::static_pointer_cast<AdmobInterstitialAd>(ad), error);
        });
}

}  // namespace platform
