/*
 * Keeps the AdMob settings, start flag and app-state listeners inside the network object that
 * AdNetworkHost hands out, so they live and die with it. Each method asks for that network afresh
 * and does nothing, or returns a default, when there is none. Answers to the game go through the
 * network's outbox and run at a tick, not inside the call.
 */
#include "platform/ads/MobileAds.h"

#include <utility>

#include "platform/ads/AdNetworkHost.h"

namespace platform {

namespace {
struct AdmobState {
    bool initialized = false;
    bool initializing = false;
    AdmobRequestConfiguration config;
    bool pauseOnBackground = false;
    CallbackList<AdmobAppState> appState;
};
constexpr double kStartSeconds = 0.3;

// Listeners made while no engine runs go nowhere.
CallbackList<AdmobAppState>& Unconnected() {
    static CallbackList<AdmobAppState> list;
    return list;
}
}  // namespace

// Without a network, onComplete is dropped and never runs. Once started, a further call just
// delivers its call-back; a call made during the start schedules its own full delay.
void MobileAds::Initialize(std::function<void()> onComplete) {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    if (!net) return;
    AdmobState& s = net->SdkState<AdmobState>();
    if (s.initialized) {
        net->Deliver(std::move(onComplete));
        return;
    }
    s.initializing = true;
    // Called at 10.0 s, this runs at the first tick from 10.3 s on. The flag is set before the
    // call-back is queued, so the call-back finds Initialized() true. The raw net pointer holds
    // because the network itself stores and runs this action.
    net->Schedule(kStartSeconds, [net, done = std::move(onComplete)]() mutable {
        net->SdkState<AdmobState>().initialized = true;
        net->Deliver(std::move(done));
    });
}

bool MobileAds::Initialized() {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    return net && net->SdkState<AdmobState>().initialized;
}

void MobileAds::SetRequestConfiguration(AdmobRequestConfiguration config) {
    if (SimulatedAdNetwork* net = AdNetworkHost::Admob()) net->SdkState<AdmobState>().config = config;
}

AdmobRequestConfiguration MobileAds::RequestConfiguration() {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    return net ? net->SdkState<AdmobState>().config : AdmobRequestConfiguration{};
}

void MobileAds::SetAppPauseOnBackground(bool pause) {
    if (SimulatedAdNetwork* net = AdNetworkHost::Admob()) net->SdkState<AdmobState>().pauseOnBackground = pause;
}

void MobileAds::SetDeliverEventsOnMainThread(bool on) {
    if (SimulatedAdNetwork* net = AdNetworkHost::Admob()) net->SetDeliverOnMainThread(on);
}

// The returned list belongs to the current network, so listeners must be added again after that
// network is replaced.
CallbackList<AdmobAppState>& MobileAds::AppStateChanged() {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    return net ? net->SdkState<AdmobState>().appState : Unconnected();
}

void MobileAds::RaiseAppState(AdmobAppState state) {
    SimulatedAdNetwork* net = AdNetworkHost::Admob();
    if (!net) return;
    // Told on the network's thread, as the phone tells the real one.
    net->Deliver([net, state] { net->SdkState<AdmobState>().appState.Invoke(state); });
}

}  // namespace platform
