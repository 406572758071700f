/*
 * Loads rewarded ads through the shared full-screen path and turns the card's plain earned signal
 * into an AdmobReward.
 */
#include "platform/ads/AdmobRewardedAd.h"

#include <utility>

namespace platform {

void AdmobRewardedAd::Load(const std::string& adUnitId, const AdmobRequest& request,
                           std::function<void(std::shared_ptr<AdmobRewardedAd>, const AdmobError*)> done) {
    LoadAs(
        "rewarded",
        [adUnitId, request] { return std::shared_ptr<AdmobFullScreenAd>(new AdmobRewardedAd(adUnitId, request)); },
        [done = std::move(done)](std::shared_ptr<AdmobFullScreenAd> ad, const AdmobError* error) {
            // The factory above makes an AdmobRewardedAd, so the cast holds; a null ad stays null.
            if (done) done(std::static_pointer_cast<AdmobRewardedAd>(ad), error);
        });
}

void AdmobRewardedAd::Show(std::function<void(AdmobReward)> onEarned) {
    ShowCard([onEarned = std::move(onEarned)] {
        // The default reward: 1.0 of "coins".
        if (onEarned) onEarned(AdmobReward{});
    });
}

}  // namespace platform
