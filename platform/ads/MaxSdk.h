#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "platform/ads/MaxSdkEvents.h"
#include "platform/ads/MaxTypes.h"

namespace platform {

// The AppLovin stand-in: ads addressed by their ad unit, call-backs in Events() on the network's
// own thread. Every call is made on the main thread.
class MaxSdk {
public:
    static MaxSdkEvents& Events();

    static void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids);
    static std::vector<std::string> TestDeviceAdvertisingIdentifiers();
    static void SetVerboseLogging(bool on);
    static void SetIsAgeRestrictedUser(bool restricted);
    static bool IsAgeRestrictedUser();
    static void SetSdkKey(std::string key);
    static void SetHasUserConsent(bool consent);
    static bool HasUserConsent();
    // Starts the network for these ad units; OnSdkInitialized follows.
    static void InitializeSdk(std::vector<std::string> adUnitIds);
    static bool IsInitialized();
    static std::vector<std::string> InitializedAdUnits();

    // Banner: made hidden, starts loading at once.
    static void CreateBanner(const std::string& adUnitId, MaxBannerPosition position);
    static void StartBannerAutoRefresh(const std::string& adUnitId);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    static void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    static void SetBannerWidth(const std::string& adUnitId, float width);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    // For tests and the screen: the banner's state.
    struct BannerFacts {
        bool exists = false, shown = false, filled = false, adaptive = false;
        float width = 0.0f;
        engine::Color background;
        MaxBannerPosition position = MaxBannerPosition::BottomCenter;
    };
    static BannerFacts Banner(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);
    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId);
};

}  // namespace platform
