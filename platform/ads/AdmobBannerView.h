#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "platform/ads/AdmobPaidValue.h"
#include "platform/ads/AdmobTypes.h"

namespace platform {

class BannerOverlay;

// A banner view of the AdMob stand-in (standard, MREC or collapsible): made at a position and a
// size, shown at once, filled by LoadAd. Its call-backs come on the network's thread; set them
// before LoadAd. It earns (OnAdPaid) each time new content is on the screen.
class AdmobBannerView : public std::enable_shared_from_this<AdmobBannerView> {
public:
    static std::shared_ptr<AdmobBannerView> Create(std::string adUnitId, AdmobSize size, AdmobPosition position);
    ~AdmobBannerView();

    std::function<void()> OnBannerAdLoaded;
    std::function<void(AdmobError)> OnBannerAdLoadFailed;
    std::function<void(AdmobPaidValue)> OnAdPaid;

    void LoadAd(const AdmobRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& adUnitId() const { return m_AdUnitId; }
    AdmobSize size() const { return m_Size; }
    AdmobPosition position() const { return m_Position; }
    const AdmobRequest& lastRequest() const { return m_Request; }
    bool destroyed() const { return m_Destroyed; }
    // On the screen with content.
    bool Visible() const;

private:
    AdmobBannerView(std::string adUnitId, AdmobSize size, AdmobPosition position);
    void Impression();
    std::string Format() const;

    std::string m_AdUnitId;
    AdmobSize m_Size;
    AdmobPosition m_Position;
    AdmobRequest m_Request;
    engine::Ref<BannerOverlay> m_Overlay;
    bool m_Shown = true;  // a new view shows as soon as it has content
    bool m_Destroyed = false;
    bool m_PaidForContent = false;
};

}  // namespace platform
