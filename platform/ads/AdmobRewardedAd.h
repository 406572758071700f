#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdmobFullScreenAd.h"

namespace platform {

// A rewarded ad of the AdMob stand-in: the earned-reward call-back comes, on the network's
// thread, only when the ad was watched to its end.
class AdmobRewardedAd : public AdmobFullScreenAd {
public:
    static void Load(const std::string& adUnitId, const AdmobRequest& request,
                     std::function<void(std::shared_ptr<AdmobRewardedAd>, const AdmobError*)> done);
    void Show(std::function<void(AdmobReward)> onEarned);

private:
    AdmobRewardedAd(std::string adUnitId, AdmobRequest request)
        : AdmobFullScreenAd(std::move(adUnitId), std::move(request), true) {}
};

}  // namespace platform
