/*
 * Simulates the AppLovin MAX calls on top of a SimulatedAdNetwork. The state lives in one MaxState
 * kept by the network; delayed work captures the network and the ad unit and looks the state up
 * afresh when it runs. A load is decided at the call, applied after its latency through Schedule,
 * and told to subscribers through Deliver. Full-screen ads share Load, Ready and Show, told apart
 * by a Kind, while each banner has a record that is mirrored on an overlay. Full-screen loads are
 * ignored until InitializeSdk has finished its delayed start.
 */
#include "platform/ads/MaxSdk.h"

#include <map>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdNetworkHost.h"
#include "platform/ads/BannerOverlay.h"
#include "platform/ads/FullScreenAdCard.h"

namespace platform {

namespace {

constexpr double kStartSeconds = 0.4;
// With auto-refresh on, the next banner load starts 30 seconds after a fill, or 10 seconds after a
// failure.
constexpr double kBannerRefreshSeconds = 30.0;
constexpr double kBannerRetrySeconds = 10.0;
// What one impression earns on the stand-in, in dollars.
constexpr double kBannerRevenue = 0.00015;
constexpr double kInterstitialRevenue = 0.0018;
constexpr double kRewardedRevenue = 0.0047;
constexpr double kAppOpenRevenue = 0.0011;

// One ad unit's place in the cycle: neither flag set is idle, `loading` is a load under way,
// `ready` is an ad waiting to be shown. A failed load or a show attempt leads back to idle.
struct FullScreenAd {
    bool loading = false;
    bool ready = false;
};

// What the game has asked for and what has been loaded for one banner. It is kept apart from the
// overlay, so the settings hold even when there is no overlay to show them on; ApplyBanner copies
// them across.
struct BannerState {
    engine::Ref<BannerOverlay> overlay;
    MaxBannerPosition position = MaxBannerPosition::BottomCenter;
    // `paidForContent` is true once the current content has earned; a new fill clears it.
    bool shown = false, filled = false, autoRefresh = false, adaptive = false, paidForContent = false;
    float width = 320.0f;
    bool widthSet = false;
    engine::Color background{0.0f, 0.0f, 0.0f, 1.0f};
    // Tells a re-created banner from its predecessor under the same ad unit. If generation 1 is
    // destroyed and the unit is created again as 2, a timer still carrying 1 sees the difference
    // and stops.
    std::uint64_t generation = 0;
};

struct MaxState {
    MaxSdkEvents events;
    // `initializing` is set by the first InitializeSdk and stays set; `initialized` follows when
    // the start delay is over.
    bool initialized = false, initializing = false;
    bool verbose = false, ageRestricted = false, consent = false;
    std::string sdkKey;
    std::vector<std::string> adUnits, testIds;
    std::map<std::string, FullScreenAd> interstitials, rewarded, appOpens;
    std::map<std::string, BannerState> banners;
    std::uint64_t nextGeneration = 1;
};

// Calls made while no engine runs go to a state nobody reads.
MaxState& Unconnected() {
    static MaxState s;
    return s;
}

// The fallback lets plain setters and queries go without a null test. Functions that schedule or
// deliver work need the network itself, so they fetch or are given it.
MaxState& State() {
    SimulatedAdNetwork* net = AdNetworkHost::AppLovin();
    return net ? net->SdkState<MaxState>() : Unconnected();
}

MaxAdInfo Info(const std::string& unit, const char* format, double revenue) { return {unit, "AppLovin", format, revenue}; }

ScreenAnchor AnchorOf(MaxBannerPosition p) {
    switch (p) {
        case MaxBannerPosition::TopLeft: return ScreenAnchor::TopLeft;
        case MaxBannerPosition::TopCenter: return ScreenAnchor::Top;
        case MaxBannerPosition::TopRight: return ScreenAnchor::TopRight;
        case MaxBannerPosition::Centered: return ScreenAnchor::Center;
        case MaxBannerPosition::CenterLeft: return ScreenAnchor::CenterLeft;
        case MaxBannerPosition::CenterRight: return ScreenAnchor::CenterRight;
        case MaxBannerPosition::BottomLeft: return ScreenAnchor::BottomLeft;
        case MaxBannerPosition::BottomCenter: return ScreenAnchor::Bottom;
        case MaxBannerPosition::BottomRight: return ScreenAnchor::BottomRight;
    }
    return ScreenAnchor::Bottom;
}

// A width set by the game wins over the adaptive setting; without one, an adaptive banner takes
// the canvas's reference width and others 320.
float BannerWidth(const BannerState& b) {
    if (b.widthSet) return b.width;
    return b.adaptive ? engine::Canvas::kReferenceWidth : 320.0f;
}

// Pushes the whole record to the overlay, so the order in which the game sets width, colour and
// visibility does not matter. Without an overlay the record alone changes.
void ApplyBanner(BannerState& b) {
    BannerOverlay* o = b.overlay.Get();
    if (!o) return;
    o->SetWidth(BannerWidth(b));
    o->SetBackground(b.background);
    o->SetFilled(b.filled);
    o->SetShown(b.shown);
}

// Content earns once, when it is both filled and shown. Either can come last, so both a fill and
// ShowBanner call this. A banner filled while hidden pays at ShowBanner; hiding it and showing it
// again pays nothing more until the next fill.
void BannerImpression(SimulatedAdNetwork* net, const std::string& unit, BannerState& b) {
    if (b.paidForContent || !b.shown || !b.filled) return;
    b.paidForContent = true;
    net->Deliver([net, unit] {
        net->SdkState<MaxState>().events.OnBannerRevenuePaid.Invoke(unit, Info(unit, "BANNER", kBannerRevenue));
    });
}

// Starts one load and, with auto-refresh on, books the next one when it ends, so a single call
// keeps the cycle going. The generation is taken now and compared at each later step, which ends
// the cycle of a destroyed banner.
void LoadBanner(SimulatedAdNetwork* net, const std::string& unit) {
    auto it = State().banners.find(unit);
    if (it == State().banners.end()) return;
    const std::uint64_t generation = it->second.generation;
    const AdFill::Outcome o = net->DecideLoad("banner");
    net->Schedule(o.latency, [net, unit, generation, o] {
        MaxState& s = net->SdkState<MaxState>();
        auto b = s.banners.find(unit);
        if (b == s.banners.end() || b->second.generation != generation) return;  // destroyed meanwhile
        // A failure leaves `filled` as it was, so a failed refresh keeps the earlier content on
        // the screen.
        if (o.fills) {
            b->second.filled = true;
            b->second.paidForContent = false;
            ApplyBanner(b->second);
            net->Deliver([net, unit] {
                net->SdkState<MaxState>().events.OnBannerLoaded.Invoke(unit, Info(unit, "BANNER", 0.0));
            });
            // Comes after the loaded event has been handed to Deliver, so the revenue event is
            // queued behind it.
            BannerImpression(net, unit, b->second);
        } else {
            const MaxError error{204, o.error};
            net->Deliver([net, unit, error] { net->SdkState<MaxState>().events.OnBannerLoadFailed.Invoke(unit, error); });
        }
        // The flag is read when a load ends, so auto-refresh has to be switched on before then for
        // this load to book a next one.
        if (b->second.autoRefresh)
            net->Schedule(o.fills ? kBannerRefreshSeconds : kBannerRetrySeconds, [net, unit, generation] {
                // Checked again, since the banner may have been destroyed or re-created during the
                // wait.
                auto again = net->SdkState<MaxState>().banners.find(unit);
                if (again != net->SdkState<MaxState>().banners.end() && again->second.generation == generation)
                    LoadBanner(net, unit);
            });
    });
}

// The three kinds of full-screen ad differ only in their call-backs, label and earnings.
struct Kind {
    const char* fill;    // the name AdFill decides by
    const char* label;   // on the card
    const char* format;  // in the ad information
    double revenue;
    bool rewarded;
    // Pointers to members: `(s.*k.ads)` picks this kind's map out of a MaxState, and the ones
    // below pick its call-back lists out of the events.
    std::map<std::string, FullScreenAd> MaxState::*ads;
    CallbackList<std::string, MaxAdInfo> MaxSdkEvents::*loaded;
    CallbackList<std::string, MaxError> MaxSdkEvents::*loadFailed;
    CallbackList<std::string, MaxAdInfo> MaxSdkEvents::*displayed;
    CallbackList<std::string, MaxError> MaxSdkEvents::*displayFailed;
    CallbackList<std::string, MaxAdInfo> MaxSdkEvents::*hidden;
    CallbackList<std::string, MaxAdInfo> MaxSdkEvents::*revenuePaid;
};

// The kinds live for the whole program, so delayed work can keep a plain pointer to one of them.
const Kind kInterstitial{"interstitial",
                         "Interstitial",
                         "INTER",
                         kInterstitialRevenue,
                         false,
                         &MaxState::interstitials,
                         &MaxSdkEvents::OnInterstitialLoaded,
                         &MaxSdkEvents::OnInterstitialLoadFailed,
                         &MaxSdkEvents::OnInterstitialDisplayed,
                         &MaxSdkEvents::OnInterstitialDisplayFailed,
                         &MaxSdkEvents::OnInterstitialHidden,
                         &MaxSdkEvents::OnInterstitialRevenuePaid};
const Kind kRewarded{"rewarded",
                     "Rewarded",
                     "REWARDED",
                     kRewardedRevenue,
                     true,
                     &MaxState::rewarded,
                     &MaxSdkEvents::OnRewardedLoaded,
                     &MaxSdkEvents::OnRewardedLoadFailed,
                     &MaxSdkEvents::OnRewardedDisplayed,
                     &MaxSdkEvents::OnRewardedDisplayFailed,
                     &MaxSdkEvents::OnRewardedHidden,
                     &MaxSdkEvents::OnRewardedRevenuePaid};
const Kind kAppOpen{"app open",
                    "App open",
                    "APPOPEN",
                    kAppOpenRevenue,
                    false,
                    &MaxState::appOpens,
                    &MaxSdkEvents::OnAppOpenLoaded,
                    &MaxSdkEvents::OnAppOpenLoadFailed,
                    &MaxSdkEvents::OnAppOpenDisplayed,
                    &MaxSdkEvents::OnAppOpenDisplayFailed,
                    &MaxSdkEvents::OnAppOpenHidden,
                    &MaxSdkEvents::OnAppOpenRevenuePaid};

// Without a network, with an empty ad unit or before the SDK has started, the call is dropped and
// no call-back comes. The same goes for a unit that is already loading or ready.
void Load(const Kind& k, const std::string& unit) {
    SimulatedAdNetwork* net = AdNetworkHost::AppLovin();
    if (!net || unit.empty()) return;
    MaxState& s = net->SdkState<MaxState>();
    if (!s.initialized) return;
    // Adds the unit on its first load. Ready uses find instead, so asking about an unknown unit
    // adds nothing.
    FullScreenAd& ad = (s.*k.ads)[unit];
    if (ad.loading || ad.ready) return;  // one at a time per ad unit
    ad.loading = true;
    const AdFill::Outcome o = net->DecideLoad(k.fill);
    const Kind* kind = &k;
    net->Schedule(o.latency, [net, kind, unit, o] {
        MaxState& st = net->SdkState<MaxState>();
        FullScreenAd& a = (st.*kind->ads)[unit];
        // Both flags are settled before the event is delivered, so a handler that asks whether the
        // ad is ready, or loads again after a failure, meets the new state.
        a.loading = false;
        a.ready = o.fills;
        if (o.fills) {
            net->Deliver([net, kind, unit] {
                (net->SdkState<MaxState>().events.*kind->loaded).Invoke(unit, Info(unit, kind->format, 0.0));
            });
        } else {
            const MaxError error{204, o.error};
            net->Deliver([net, kind, unit, error] {
                (net->SdkState<MaxState>().events.*kind->loadFailed).Invoke(unit, error);
            });
        }
    });
}

bool Ready(const Kind& k, const std::string& unit) {
    MaxState& s = State();
    auto it = (s.*k.ads).find(unit);
    return it != (s.*k.ads).end() && it->second.ready;
}

// Uses up a ready ad and puts its card on the screen. Once there is a network, a refusal is
// reported through the kind's displayFailed list rather than to the caller.
void Show(const Kind& k, const std::string& unit) {
    SimulatedAdNetwork* net = AdNetworkHost::AppLovin();
    if (!net) return;
    const Kind* kind = &k;
    auto fail = [net, kind, unit](const std::string& why) {
        const MaxError error{-23, why};
        net->Deliver([net, kind, unit, error] {
            (net->SdkState<MaxState>().events.*kind->displayFailed).Invoke(unit, error);
        });
    };
    if (!Ready(k, unit)) return fail("The ad is not ready");
    (State().*k.ads)[unit].ready = false;
    // The ad is no longer ready at this point, so a failure here or at the card below also costs
    // the ad, and the unit has to be loaded again.
    if (!AdFill::ShowSucceeds()) return fail("The ad could not be shown");

    FullScreenAdCard::Details details;
    details.network = "AppLovin";
    details.format = k.label;
    details.rewarded = k.rewarded;
    details.seconds = k.rewarded ? FullScreenAdCard::kRewardedSeconds : FullScreenAdCard::kInterstitialSeconds;
    if (k.rewarded)
        details.onEarned = [net, unit, kind] {
            // The reward list is named directly, not through Kind, because just the rewarded kind
            // has one.
            net->Deliver([net, unit, kind] {
                net->SdkState<MaxState>().events.OnRewardedReceivedReward.Invoke(unit, MaxReward{},
                                                                                 Info(unit, kind->format, 0.0));
            });
        };
    // For a rewarded ad this also runs when the player skips it, so the hidden event does not tell
    // whether the reward was earned.
    details.onClosed = [net, unit, kind] {
        net->Deliver([net, unit, kind] {
            (net->SdkState<MaxState>().events.*kind->hidden).Invoke(unit, Info(unit, kind->format, 0.0));
        });
    };
    if (!FullScreenAdCard::Open(std::move(details))) return fail("Another ad is on the screen");
    // One delivery keeps displayed ahead of revenuePaid. The earnings are in the second event
    // alone; the displayed event carries 0.0.
    net->Deliver([net, unit, kind] {
        MaxSdkEvents& e = net->SdkState<MaxState>().events;
        (e.*kind->displayed).Invoke(unit, Info(unit, kind->format, 0.0));
        (e.*kind->revenuePaid).Invoke(unit, Info(unit, kind->format, kind->revenue));
    });
}

}  // namespace

// The lists belong to the current state: handlers added while there is no network go to the
// unconnected state and are not carried over to a network's own.
MaxSdkEvents& MaxSdk::Events() { return State().events; }

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) { State().testIds = std::move(ids); }
std::vector<std::string> MaxSdk::TestDeviceAdvertisingIdentifiers() { return State().testIds; }
void MaxSdk::SetVerboseLogging(bool on) { State().verbose = on; }
void MaxSdk::SetIsAgeRestrictedUser(bool restricted) { State().ageRestricted = restricted; }
bool MaxSdk::IsAgeRestrictedUser() { return State().ageRestricted; }
void MaxSdk::SetSdkKey(std::string key) { State().sdkKey = std::move(key); }
void MaxSdk::SetHasUserConsent(bool consent) { State().consent = consent; }
bool MaxSdk::HasUserConsent() { return State().consent; }
bool MaxSdk::IsInitialized() { return State().initialized; }
std::vector<std::string> MaxSdk::InitializedAdUnits() { return State().adUnits; }

// A repeated call replaces the list of ad units but neither restarts the delay nor raises
// OnSdkInitialized again. The list is just recorded: Load also accepts units that are not in it.
void MaxSdk::InitializeSdk(std::vector<std::string> adUnitIds) {
    SimulatedAdNetwork* net = AdNetworkHost::AppLovin();
    if (!net) return;
    MaxState& s = net->SdkState<MaxState>();
    s.adUnits = std::move(adUnitIds);
    if (s.initializing) return;
    s.initializing = true;
    net->Schedule(kStartSeconds, [net] {
        // Set before the event is delivered, so a handler of OnSdkInitialized can load full-screen
        // ads straight away.
        net->SdkState<MaxState>().initialized = true;
        net->Deliver([net] { net->SdkState<MaxState>().events.OnSdkInitialized.Invoke(MaxSdkConfiguration{}); });
    });
}

// A second call for the same unit is ignored, its position included. The new banner starts loading
// at once but stays hidden until ShowBanner.
void MaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition position) {
    SimulatedAdNetwork* net = AdNetworkHost::AppLovin();
    if (!net || adUnitId.empty()) return;
    MaxState& s = net->SdkState<MaxState>();
    if (s.banners.count(adUnitId)) return;
    BannerState& b = s.banners[adUnitId];
    b.position = position;
    b.generation = s.nextGeneration++;
    // The record still has its defaults, so the strip starts 320 wide; a later width or adaptive
    // setting resizes it.
    b.overlay = BannerOverlay::Create("AppLovin", "banner", {BannerWidth(b), 56.0f}, AnchorOf(position), b.background);
    ApplyBanner(b);
    LoadBanner(net, adUnitId);
}

// Starts no load itself: the flag takes effect when a load that is under way ends.
void MaxSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
    auto it = State().banners.find(adUnitId);
    if (it != State().banners.end()) it->second.autoRefresh = true;
}

void MaxSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end()) return;
    // Exactly "true" switches adaptive on and another value switches it off. Other keys change
    // nothing.
    if (key == "adaptive_banner") it->second.adaptive = value == "true";
    ApplyBanner(it->second);
}

void MaxSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end()) return;
    it->second.background = color;
    ApplyBanner(it->second);
}

// Zero and negative widths are ignored. Once a width is set, the adaptive setting no longer
// decides the width.
void MaxSdk::SetBannerWidth(const std::string& adUnitId, float width) {
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end() || width <= 0.0f) return;
    it->second.width = width;
    it->second.widthSet = true;
    ApplyBanner(it->second);
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
    SimulatedAdNetwork* net = AdNetworkHost::AppLovin();
    if (!net) return;
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end()) return;
    // Remembered even without content, so a banner shown before its first fill appears when the
    // fill arrives.
    it->second.shown = true;
    ApplyBanner(it->second);
    BannerImpression(net, adUnitId, it->second);
}

// The content and its paid mark are kept, and refreshing goes on while hidden. Content that
// arrives meanwhile earns when the banner is shown again.
void MaxSdk::HideBanner(const std::string& adUnitId) {
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end()) return;
    it->second.shown = false;
    ApplyBanner(it->second);
}

// The overlay is removed first because the reference to it goes with the record. Loads and
// refreshes still waiting then find no record, or one with another generation, and stop.
void MaxSdk::DestroyBanner(const std::string& adUnitId) {
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end()) return;
    if (BannerOverlay* o = it->second.overlay.Get()) o->Remove();
    State().banners.erase(it);
}

// Gives a copy of the record's facts, which does not follow later changes. The width is the one in
// effect, not just the one set; an unknown unit gives the default facts.
MaxSdk::BannerFacts MaxSdk::Banner(const std::string& adUnitId) {
    BannerFacts f;
    auto it = State().banners.find(adUnitId);
    if (it == State().banners.end()) return f;
    const BannerState& b = it->second;
    f.exists = true;
    f.shown = b.shown;
    f.filled = b.filled;
    f.adaptive = b.adaptive;
    f.width = BannerWidth(b);
    f.background = b.background;
    f.position = b.position;
    return f;
}

// The calls from here on choose the kind and pass the unit on. A ready ad does not expire: it
// stays ready until a show takes it.
void MaxSdk::LoadInterstitial(const std::string& adUnitId) { Load(kInterstitial, adUnitId); }
bool MaxSdk::IsInterstitialReady(const std::string& adUnitId) { return Ready(kInterstitial, adUnitId); }
void MaxSdk::ShowInterstitial(const std::string& adUnitId) { Show(kInterstitial, adUnitId); }
void MaxSdk::LoadRewardedAd(const std::string& adUnitId) { Load(kRewarded, adUnitId); }
bool MaxSdk::IsRewardedAdReady(const std::string& adUnitId) { return Ready(kRewarded, adUnitId); }
void MaxSdk::ShowRewardedAd(const std::string& adUnitId) { Show(kRewarded, adUnitId); }
void MaxSdk::LoadAppOpenAd(const std::string& adUnitId) { Load(kAppOpen, adUnitId); }
bool MaxSdk::IsAppOpenAdReady(const std::string& adUnitId) { return Ready(kAppOpen, adUnitId); }
void MaxSdk::ShowAppOpenAd(const std::string& adUnitId) { Show(kAppOpen, adUnitId); }

}  // namespace platform
