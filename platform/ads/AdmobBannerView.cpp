/*
 * Takes one banner from request to paid impression. LoadAd makes the overlay if there is none,
 * asks the network for an outcome and schedules it; the answer fills the overlay, reports to the
 * game through Deliver and tries Impression. Show tries it as well, so a banner filled while
 * hidden can still be paid for when it appears. Destroy is final: later loads and shows, and
 * answers still pending, stop at m_Destroyed.
 */
#include "platform/ads/AdmobBannerView.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "platform/ads/AdNetworkHost.h"
#include "platform/ads/BannerOverlay.h"

namespace platform {

namespace {
// What one banner impression earns on the stand-in, in millionths of a dollar.
constexpr std::int64_t kBannerMicros = 120;
constexpr std::int64_t kMrecMicros = 350;

ScreenAnchor AnchorOf(AdmobPosition p) {
    switch (p) {
        case AdmobPosition::Top: return ScreenAnchor::Top;
        case AdmobPosition::Bottom: return ScreenAnchor::Bottom;
        case AdmobPosition::TopLeft: return ScreenAnchor::TopLeft;
        case AdmobPosition::TopRight: return ScreenAnchor::TopRight;
        case AdmobPosition::BottomLeft: return ScreenAnchor::BottomLeft;
        case AdmobPosition::BottomRight: return ScreenAnchor::BottomRight;
        case AdmobPosition::Center: return ScreenAnchor::Center;
    }
    return ScreenAnchor::Bottom;
}
}  // namespace

AdmobBannerView::AdmobBannerView(std::string adUnitId, AdmobSize size, AdmobPosition position)
    : m_AdUnitId(std::move(adUnitId)), m_Size(size), m_Position(position) {}

std::shared_ptr<AdmobBannerView> AdmobBannerView::Create(std::string adUnitId, AdmobSize size,
                                                         AdmobPosition position) {
    // The object has to be owned by a shared_ptr from the start: weak_from_this would otherwise
    // give an empty pointer, and the answers to a load would be dropped.
    return std::shared_ptr<AdmobBannerView>(new AdmobBannerView(std::move(adUnitId), size, position));
}

AdmobBannerView::~AdmobBannerView() {
    if (BannerOverlay* o = m_Overlay.Get()) o->Remove();
}

std::string AdmobBannerView::Format() const {
    // Tested before the size, so a collapsible request of 300 by 250 is a "collapsible banner" and
    // earns kBannerMicros, not kMrecMicros.
    if (m_Request.extras.count("collapsible")) return "collapsible banner";
    if (m_Size.width == 300 && m_Size.height == 250) return "MREC";
    return "banner";
}

bool AdmobBannerView::Visible() const {
    const BannerOverlay* o = m_Overlay.Get();
    return !m_Destroyed && o && o->Visible();
}

void AdmobBannerView::LoadAd(const AdmobRequest& request) {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    if (!net || m_Destroyed) return;
    m_Request = request;
    // A later load reuses the overlay. If that load fails, the overlay is not touched and keeps
    // the state it had.
    if (!m_Overlay) {
        const float width = m_Size.width == AdmobSize::kFullWidth ? engine::Canvas::kReferenceWidth
                                                                   : static_cast<float>(m_Size.width);
        BannerOverlay* overlay = BannerOverlay::Create("Admob", Format(), {width, static_cast<float>(m_Size.height)},
                                                       AnchorOf(m_Position), engine::Color(0.13f, 0.30f, 0.20f, 0.92f));
        // Hide may have been called before the first load, so the new overlay takes over the
        // remembered state.
        if (overlay) overlay->SetShown(m_Shown);
        m_Overlay = overlay;
    }
    const AdFill::Outcome o = net->DecideLoad(Format());
    // Held weakly, so a waiting answer does not keep a dropped banner alive; each call-back locks
    // it again, since the banner may go between answer and delivery.
    std::weak_ptr<AdmobBannerView> weak = weak_from_this();
    net->Schedule(o.latency, [net, weak, o] {
        auto self = weak.lock();
        if (!self || self->m_Destroyed) return;
        if (o.fills) {
            if (BannerOverlay* ov = self->m_Overlay.Get()) ov->SetFilled(true);
            // New content may earn again; cleared before Impression, which would otherwise return
            // at once.
            self->m_PaidForContent = false;
            net->Deliver([weak] {
                if (auto v = weak.lock(); v && v->OnBannerAdLoaded) v->OnBannerAdLoaded();
            });
            self->Impression();
        } else {
            const AdmobError error{3, o.error};
            net->Deliver([weak, error] {
                if (auto v = weak.lock(); v && v->OnBannerAdLoadFailed) v->OnBannerAdLoadFailed(error);
            });
        }
    });
}

void AdmobBannerView::Impression() {
    // Pays once per fill. A banner that is not visible leaves the flag unset, so the next Show can
    // still report it.
    if (m_PaidForContent || !Visible()) return;
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    if (!net) return;
    m_PaidForContent = true;
    const AdmobPaidValue value{Format() == "MREC" ? kMrecMicros : kBannerMicros, "USD"};
    std::weak_ptr<AdmobBannerView> weak = weak_from_this();
    net->Deliver([weak, value] {
        if (auto v = weak.lock(); v && v->OnAdPaid) v->OnAdPaid(value);
    });
}

void AdmobBannerView::Show() {
    if (m_Destroyed) return;
    m_Shown = true;
    if (BannerOverlay* o = m_Overlay.Get()) o->SetShown(true);
    Impression();
}

void AdmobBannerView::Hide() {
    m_Shown = false;
    if (BannerOverlay* o = m_Overlay.Get()) o->SetShown(false);
}

void AdmobBannerView::Destroy() {
    if (m_Destroyed) return;
    m_Destroyed = true;
    if (BannerOverlay* o = m_Overlay.Get()) o->Remove();
    // Leaves the destructor nothing to remove a second time.
    m_Overlay.Reset();
}

}  // namespace platform
