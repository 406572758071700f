#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdmobPaidValue.h"
#include "platform/ads/AdmobTypes.h"

namespace platform {

class SimulatedAdNetwork;

// What the AdMob stand-in's interstitial and rewarded ads share: a loaded ad that can be shown
// once, with its call-backs on the network's thread.
class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
public:
    virtual ~AdmobFullScreenAd() = default;

    std::function<void(AdmobPaidValue)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(AdmobError)> OnAdFullScreenContentFailed;

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !m_Shown && !m_Destroyed; }
    void Destroy() { m_Destroyed = true; }
    const std::string& adUnitId() const { return m_AdUnitId; }
    const AdmobRequest& request() const { return m_Request; }

protected:
    AdmobFullScreenAd(std::string adUnitId, AdmobRequest request, bool rewarded)
        : m_AdUnitId(std::move(adUnitId)), m_Request(std::move(request)), m_Rewarded(rewarded) {}
    // Kind is "interstitial" or "rewarded"; the call-back gets the ad or an error.
    static void LoadAs(const std::string& kind, std::function<std::shared_ptr<AdmobFullScreenAd>()> make,
                       std::function<void(std::shared_ptr<AdmobFullScreenAd>, const AdmobError*)> done);
    void ShowCard(std::function<void()> onEarned);

private:
    std::string m_AdUnitId;
    AdmobRequest m_Request;
    bool m_Rewarded;
    bool m_Shown = false;
    bool m_Destroyed = false;
};

}  // namespace platform
