/*
 * Loads an AdMob full-screen ad and shows it once, against the simulated network. A load's outcome
 * is decided at once, waits out its latency in Schedule, and then reaches the caller through
 * Deliver. A show opens a FullScreenAdCard and turns the card's events into the ad's call-backs.
 * Those call-backs hold the ad weakly, so they fall silent once its owner lets go of it.
 */
#include "platform/ads/AdmobFullScreenAd.h"

#include <utility>

#include "platform/ads/AdNetworkHost.h"
#include "platform/ads/FullScreenAdCard.h"

namespace platform {

namespace {
// What one impression earns on the stand-in, in millionths of a dollar.
constexpr std::int64_t kInterstitialMicros = 1500;
constexpr std::int64_t kRewardedMicros = 4200;
}  // namespace

void AdmobFullScreenAd::LoadAs(const std::string& kind, std::function<std::shared_ptr<AdmobFullScreenAd>()> make,
                               std::function<void(std::shared_ptr<AdmobFullScreenAd>, const AdmobError*)> done) {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    if (!net || !done) return;
    const AdFill::Outcome o = net->DecideLoad(kind);
    net->Schedule(o.latency, [net, o, make = std::move(make), done = std::move(done)] {
        if (o.fills) {
            std::shared_ptr<AdmobFullScreenAd> ad = make();
            net->Deliver([ad, done] { done(ad, nullptr); });
        } else {
            // The pointer given to `done` is to the closure's own copy, so a caller that keeps the
            // error must copy it.
            const AdmobError error{3, o.error};
            net->Deliver([error, done] { done(nullptr, &error); });
        }
    });
}

void AdmobFullScreenAd::ShowCard(std::function<void()> onEarned) {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    if (!net) return;
    std::weak_ptr<AdmobFullScreenAd> weak = weak_from_this();
    auto fail = [net, weak](std::string why) {
        net->Deliver([weak, why] {
            if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentFailed) ad->OnAdFullScreenContentFailed({1, why});
        });
    };
    if (!CanShowAd()) return fail("The ad has been shown or destroyed");
    // Set before the outcome is known: a show that fails further down has used the ad up too.
    m_Shown = true;
    if (!AdFill::ShowSucceeds()) return fail("The ad could not be shown");

    FullScreenAdCard::Details details;
    details.network = "Admob";
    details.format = m_Rewarded ? "Rewarded" : "Interstitial";
    details.rewarded = m_Rewarded;
    details.seconds = m_Rewarded ? FullScreenAdCard::kRewardedSeconds : FullScreenAdCard::kInterstitialSeconds;
    // Not tied to the ad object, so the reward still arrives if the ad was released meanwhile.
    details.onEarned = [net, earned = std::move(onEarned)] {
        if (earned) net->Deliver(earned);
    };
    details.onClosed = [net, weak] {
        net->Deliver([weak] {
            if (auto ad = weak.lock(); ad && ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
        });
    };
    if (!FullScreenAdCard::Open(std::move(details))) return fail("Another ad is on the screen");
    const AdmobPaidValue value{m_Rewarded ? kRewardedMicros : kInterstitialMicros, "USD"};
    // One delivery for the three keeps their order: opened, impression, paid.
    net->Deliver([weak, value] {
        auto ad = weak.lock();
        if (!ad) return;
        if (ad->OnAdFullScreenContentOpened) ad->OnAdFullScreenContentOpened();
        if (ad->OnAdImpressionRecorded) ad->OnAdImpressionRecorded();
        if (ad->OnAdPaid) ad->OnAdPaid(value);
    });
}

}  // namespace platform
