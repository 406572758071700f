#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/monetization/AdAnchor.h"
#include "game/monetization/AdFormat.h"
#include "game/monetization/AdsRemoteSettings.h"
#include "platform/ads/MaxTypes.h"

class AdNetworkAdmob;
class AdNetworkAppLovin;
class ConsentFlow;
class Initializable;

// The one door through which the game asks for advertisements. It lives on a persistent object of
// the splash scene (the first one made wins), starts the ad stack once the privacy policy has been
// accepted, picks the network for each format, paces interstitials and app-open ads on game time and
// holds the reward of the rewarded ad being shown. Every operation is static and acts on the live
// façade; without one (a level started directly) requests are logged and nothing is shown or granted.
class AdsManager : public engine::Component {
public:
    enum class BannerWidth : std::int32_t { Full = 0, Half = 1 };

    static inline const char* const Version = "3.0.0";
    static inline const char* const Release_Date = "June 07, 2024";
    // Requests are also written to the engine log after this prefix.
    static inline const char* const kLogPrefix = "Ads: ";

    // Settings
    bool IsForFamily = false;
    bool TestAds = false;
    bool Initialized = false;
    // References (scene-supplied; an empty one skips its step of the start-up)
    engine::Ref<AdNetworkAdmob> Admob;
    engine::Ref<AdNetworkAppLovin> Applovin;
    engine::Ref<ConsentFlow> ConsentSettings;
    engine::Ref<Initializable> InternetPanel;
    engine::Ref<Initializable> RemoteConfig;
    engine::Ref<Initializable> InApps;
    // Admob IDs
    std::string AppID, BannerID, MrecID, InterstitialID, RewardedID, CollapsibleID;
    // AppLovin IDs
    std::string MaxSDKKey, MaxBanner, MaxInterstitial, MaxRewarded, MaxAppopen;
    // Banner Settings
    engine::Color BannerBgColor{0.0f, 0.0f, 0.0f, 1.0f};
    BannerWidth BannerSize = BannerWidth::Full;
    AdAnchor BannerPos = AdAnchor::Bottom;
    AdAnchor MrecPos = AdAnchor::BottomLeft;
    AdAnchor ColBannerPos = AdAnchor::Bottom;
    // Links
    std::string PrivacyPolicy;

    // What the game wants on the screen now, and what HideAllBanners found there.
    bool BannerStatus = false, MrecStatus = false, CollapStatus = false;
    bool BannerWasActive = false, MrecWasActive = false;
    // The reward of the show in progress; at most one is pending.
    std::function<void()> OnRewardComplete;
    // Game time before which no interstitial, and no app-open ad on return, is shown.
    float InterstitialTimer = 0.0f;
    float AppOpenTimer = 0.0f;
    const std::int32_t NextAppOpenDelay = 5;
    float RamSize = -1.0f;

    // Installed by the start-up when AppLovin starts; the AppLovin adapter runs them.
    const std::function<void()>& OnMaxBannerLoaded() const { return m_OnMaxBannerLoaded; }
    const std::function<void()>& OnMaxBannerFailed() const { return m_OnMaxBannerFailed; }

    // The live façade, or null.
    static AdsManager* Instance();

    static void Initialize_AdNetworks();
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void RepositionBanner(AdAnchor pos, BannerWidth width);
    static void ShowMREC();
    static void HideMREC();
    static void DestroyMREC();
    static void RepositionMREC(AdAnchor newPos);
    static void ShowCollapsibleBanner();
    static void HideCollapsibleBanner();
    static void DestroyCollapsibleBanner();
    static void HideAllBanners();
    static void ResumeAllBanners();
    // Paced.
    static void ShowInterstitial(const std::string& placementName);
    // Not paced; onReward runs when it closes.
    static void ShowInterstitial(std::function<void()> onReward, const std::string& placementName);
    // UserReward runs once, on the main thread on a later frame, only when the network grants it.
    static void ShowRewarded(std::function<void()> UserReward, const std::string& placementName);
    static void InvokeReward();
    static bool HasInterstitial();
    static bool HasRewarded();
    static bool HasAnyRewarded();
    static AdFormat InterstitialType();
    static void ExtendInterstitialTime();
    static void ResetInterstitialTime();
    static void SetAppOpenAutoShow(bool value);
    static void ExtendAppOpenTime();
    // From the AdMob network's thread: only posts to the main thread.
    static void OnAppStateChanged(bool foreground);
    static void ShowAppOpen();
    static void ApplyConsentSettings();
    static void VisitPrivacyPolicy();
    // Device memory in GB rounded up to one decimal; asked once.
    static float Ram();
    static std::optional<std::string> GetAdvertisingID();
    static const AdsRemoteSettings& RemoteSettings();
    static void SetRemoteSettings(const AdsRemoteSettings& settings);
    static platform::MaxBannerPosition MaxBannerPos();
    // Forgets the cached remote settings (a new process; tests).
    static void ForgetRemoteSettings();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    bool MaxShouldInitialize();
    void ReportAnalytics();
    void CoreInterstitial();
    static bool isFirstLaunch();
    static float Now();

    std::function<void()> m_OnMaxBannerLoaded, m_OnMaxBannerFailed;
    static inline std::optional<AdsRemoteSettings> m_Remote;
};
