#pragma once
#include <functional>

#include "platform/ads/AdmobTypes.h"
#include "platform/ads/CallbackList.h"

namespace platform {

// The AdMob stand-in's start and settings. Its call-backs come on the network's own thread unless
// the game asks for main-thread delivery.
class MobileAds {
public:
    // The completion call-back runs once the network is ready to serve.
    static void Initialize(std::function<void()> onComplete);
    static bool Initialized();
    static void SetRequestConfiguration(AdmobRequestConfiguration config);
    static AdmobRequestConfiguration RequestConfiguration();
    // Only meaningful on one phone system; kept so the game can say what it wants.
    static void SetAppPauseOnBackground(bool pause);
    static void SetDeliverEventsOnMainThread(bool on);
    // The app went to the background or came back (the front end's focus, or a test).
    static CallbackList<AdmobAppState>& AppStateChanged();
    static void RaiseAppState(AdmobAppState state);
};

}  // namespace platform
