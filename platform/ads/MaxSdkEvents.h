/*
 * Groups the listener lists through which the ad SDK reports back, one list for each kind of
 * event. The start has a single list. Banner, interstitial, rewarded and app-open ads each have
 * their own set, so a listener must pick the list of its format and then compare the ad unit it is
 * given.
 */
#pragma once
#include <string>

#include "platform/ads/CallbackList.h"
#include "platform/ads/MaxAdInfo.h"
#include "platform/ads/MaxTypes.h"

namespace platform {

// Every call-back of the AppLovin stand-in; each comes on the network's own thread. The first
// argument is always the ad unit.
struct MaxSdkEvents {
    // Carries only the configuration, with no ad unit, as the start concerns the whole SDK.
    CallbackList<MaxSdkConfiguration> OnSdkInitialized;

    CallbackList<std::string, MaxAdInfo> OnBannerLoaded;
    // Failure lists pass a MaxError where their success counterparts pass a MaxAdInfo.
    CallbackList<std::string, MaxError> OnBannerLoadFailed;
    CallbackList<std::string, MaxAdInfo> OnBannerRevenuePaid;

    CallbackList<std::string, MaxAdInfo> OnInterstitialLoaded;
    CallbackList<std::string, MaxError> OnInterstitialLoadFailed;
    CallbackList<std::string, MaxAdInfo> OnInterstitialDisplayed;
    CallbackList<std::string, MaxError> OnInterstitialDisplayFailed;
    CallbackList<std::string, MaxAdInfo> OnInterstitialHidden;
    CallbackList<std::string, MaxAdInfo> OnInterstitialRevenuePaid;

    CallbackList<std::string, MaxAdInfo> OnRewardedLoaded;
    CallbackList<std::string, MaxError> OnRewardedLoadFailed;
    CallbackList<std::string, MaxAdInfo> OnRewardedDisplayed;
    CallbackList<std::string, MaxError> OnRewardedDisplayFailed;
    CallbackList<std::string, MaxAdInfo> OnRewardedHidden;
    CallbackList<std::string, MaxAdInfo> OnRewardedRevenuePaid;
    // The one list with three arguments: the ad unit, the reward, then the ad it came from.
    CallbackList<std::string, MaxReward, MaxAdInfo> OnRewardedReceivedReward;

    CallbackList<std::string, MaxAdInfo> OnAppOpenLoaded;
    CallbackList<std::string, MaxError> OnAppOpenLoadFailed;
    CallbackList<std::string, MaxAdInfo> OnAppOpenDisplayed;
    CallbackList<std::string, MaxError> OnAppOpenDisplayFailed;
    CallbackList<std::string, MaxAdInfo> OnAppOpenHidden;
    CallbackList<std::string, MaxAdInfo> OnAppOpenRevenuePaid;
};

}  // namespace platform
