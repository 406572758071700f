/*
 * Routes the game's ad requests to the AppLovin and AdMob adapters through static methods that
 * look up the one live façade; show and hide requests do nothing without it. Awake claims that
 * place, Initialize_AdNetworks launches the StartUp routine, and StartUp goes through
 * connectivity, settings and consent before it starts the networks. Two game-time timers pace
 * interstitials and app-open ads, the status flags record which banners the game wants, and
 * OnRewardComplete carries a pending reward from the show request to InvokeReward.
 */
#include "game/monetization/AdsManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/json/JsonRecord.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/AdNetworkAdmob.h"
#include "game/monetization/AdNetworkAppLovin.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/monetization/ConsentFlow.h"
#include "game/monetization/FirebaseManager.h"
#include "game/monetization/Initializable.h"
#include "game/monetization/MobileToast.h"
#include "game/monetization/MonetizationLogger.h"
#include "game/monetization/ThreadDispatcher.h"
#include "platform/ads/MaxSdk.h"
#include "platform/analytics/Attribution.h"
#include "platform/phone/AdvertisingId.h"
#include "platform/phone/UrlOpener.h"

#ifndef BLENDIN_APP_VERSION
#define BLENDIN_APP_VERSION "0.0.0"
#endif

namespace {
engine::Ref<AdsManager> s_Instance;

void LogRequest(const std::string& what) { engine::Log::Info(std::string(AdsManager::kLogPrefix) + what); }
std::string Versioned(const char* text) { return std::string(text) + " v" + AdsManager::Version; }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

AdsManager* AdsManager::Instance() { return s_Instance.Get(); }

float AdsManager::Now() { return engine::Time::time(); }

// ---------------------------------------------------------------- life

void AdsManager::Awake() {
    if (s_Instance.Get() && s_Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());  // the first façade wins
        return;
    }
    s_Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
    // The developer switch turns the engine log on; --log may have done so already.
    if (AdConstants::UseLogs()) engine::Log::SetEnabled(true);
}

void AdsManager::Start() {
    // A duplicate that Awake gave up must not set up the dispatcher if its Start still runs.
    if (s_Instance.Get() != this) return;
    engine::Device::SetSleepTimeout(-1);
    ThreadDispatcher::Initialize();
}

void AdsManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance.Reset();
}

// ---------------------------------------------------------------- start-up

void AdsManager::Initialize_AdNetworks() {
    LogRequest("Initialize_AdNetworks");
    AdsManager* m = Instance();
    if (!m) {
        LogRequest("no ads manager in this scene: no ads");
        return;
    }
    if (m->Initialized) {
        MonetizationLogger::LogError(Versioned("Ads") + " already Initialized");
        return;
    }
    // Set before the routine starts and not cleared here, so a second call ends at the check above
    // instead of running StartUp twice.
    m->Initialized = true;
    // The panel starts first because StartUp may wait for a connection without limit.
    if (Initializable* panel = m->InternetPanel.Get())
        panel->Initialize();
    else
        MonetizationLogger::Log("No internet panel manager: connectivity is not watched");
    m->StartRoutine(m->StartUp());
    MonetizationLogger::Log("Initializing " + Versioned("Ads"));
}

// Works in a fixed order: connection, remote settings, InApps, consent, then AppLovin, Firebase
// and AdMob, then the report. The four one-second pauses alone take at least 4 seconds of real
// time. An empty reference skips its step and the rest still runs.
engine::Routine AdsManager::StartUp() {
    // Real time: the start-up goes on while a level or a popup holds the game's time.
    while (!AdConstants::InternetAvailable()) co_await engine::WaitForSecondsRealtime(1.0f);

    if (Initializable* remote = RemoteConfig.Get())
        remote->Initialize();
    else
        MonetizationLogger::Log("No remote settings fetch: the stored settings apply");
    if (Initializable* inApps = InApps.Get()) inApps->Initialize();

    if (ConsentFlow* consent = ConsentSettings.Get()) {
        engine::Ref<ConsentFlow> ref(consent);
        consent->GatherConsent(TestAds, IsForFamily, [ref](std::optional<std::string> error) {
            ThreadDispatcher::Enqueue([ref, error] {
                if (error) {
                    MonetizationLogger::LogError(*error);
                } else {
                    const std::string status = ref ? ref->ConsentStatusName() : "Unknown";
                    MonetizationLogger::Log("Consent is gathered with status : " + status);
                }
            });
        });
        // A first start waits for the flow to complete or time out. Once a flow has completed, the
        // routine goes straight on with the stored flags while the new request runs beside it.
        if (!consent->CanInitializeAds()) co_await consent->WaitForConsentForm();
    } else {
        MonetizationLogger::Log("No consent controller: the stored consent applies");
    }

    // Must precede the adapters' Initialize calls, so that the consent state has been passed on
    // before AppLovin and AdMob start.
    ApplyConsentSettings();
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (MaxShouldInitialize()) {
        if (AdNetworkAppLovin* max = Applovin.Get())
            max->Initialize();
        else
            MonetizationLogger::Log("No AppLovin adapter: AppLovin is not started");
    }
    co_await engine::WaitForSecondsRealtime(1.0f);
    FirebaseManager::Initialize();
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (AdNetworkAdmob* admob = Admob.Get())
        admob->Initialize();
    else
        MonetizationLogger::Log("No AdMob adapter: AdMob is not started");
    co_await engine::WaitForSecondsRealtime(1.0f);
    ReportAnalytics();
}

// More than a test: on success it installs the two banner callbacks, so it has to run before
// AppLovin's Initialize. A device with 2048 MB is turned away unless ShowMediationOn2GB is set,
// one with 2049 MB passes either way. When it returns false it installs no callbacks.
bool AdsManager::MaxShouldInitialize() {
    if (engine::Device::systemMemorySize() <= 2048 && !RemoteSettings().ShowMediationOn2GB) return false;
    // A loaded AppLovin banner takes the place of AdMob's. BannerStatus is read when the callback
    // runs, so a banner that the game hid during loading stays hidden.
    m_OnMaxBannerLoaded = [] {
        AdsManager* m = Instance();
        if (!m) return;
        if (AdNetworkAdmob* admob = m->Admob.Get()) admob->HideBanner();
        if (AdNetworkAppLovin* max = m->Applovin.Get()) {
            if (m->BannerStatus)
                max->ShowBanner();
            else
                max->HideBanner();
        }
    };
    m_OnMaxBannerFailed = [] {
        AdsManager* m = Instance();
        if (!m) return;
        if (AdNetworkAppLovin* max = m->Applovin.Get()) max->HideBanner();
        if (AdNetworkAdmob* admob = m->Admob.Get()) {
            if (m->BannerStatus)
                admob->ShowBanner();
            else
                admob->HideBanner();
        }
    };
    return true;
}

void AdsManager::ReportAnalytics() {
    const bool personalized = ConsentFlow::isPersonalized();
    MonetizationLogger::Log(std::string("isPersonalized = ") + TrueFalse(personalized) +
                            ", isEurArea = " + TrueFalse(ConsentFlow::isEurArea()));
    const ConsentFlow* consent = ConsentSettings.Get();
    AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "PersonalizedAds", TrueFalse(personalized),
                                                                consent ? consent->ConsentStatusName() : "Unknown"});
    // Sends the event once per app version: the stored value is replaced, so the next start finds
    // the two equal. The event itself carries the façade's Version, not the app's.
    if (engine::PlayerPrefs::GetString("AppVersion", "") != BLENDIN_APP_VERSION) {
        engine::PlayerPrefs::SetString("AppVersion", BLENDIN_APP_VERSION);
        AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Monetization", "Version", Version});
    }
}

// ---------------------------------------------------------------- banners

void AdsManager::ShowBanner() {
    LogRequest("ShowBanner");
    AdsManager* m = Instance();
    if (!m) return;
    if (AdConstants::AdsRemoved()) return;
    // Recorded before an adapter is chosen, because the AppLovin callbacks consult it when a
    // banner loads or fails later.
    m->BannerStatus = true;
    AdNetworkAppLovin* max = m->Applovin.Get();
    if (max && max->bannerCreated && max->bannerLoaded) {
        max->ShowBanner();
        return;
    }
    // AppLovin's banner is created on first need and AdMob fills the place meanwhile;
    // m_OnMaxBannerLoaded makes the swap once it has loaded. While AppLovin is not yet initialized
    // no creation is tried here, and a later ShowBanner can do it.
    if (max && !max->bannerCreated && max->IsInitialized()) max->InitializeBannerAds();
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->ShowBanner();
}

// Both adapters are told, since either may be the one showing. AdsRemoved is not consulted, so a
// banner already on screen can still be taken down after ads are removed.
void AdsManager::HideBanner() {
    LogRequest("HideBanner");
    AdsManager* m = Instance();
    if (!m) return;
    m->BannerStatus = false;
    if (AdNetworkAppLovin* max = m->Applovin.Get()) max->HideBanner();
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->HideBanner();
}

void AdsManager::DestroyBanner() {
    LogRequest("DestroyBanner");
    AdsManager* m = Instance();
    if (!m) return;
    m->BannerStatus = false;
    if (AdNetworkAppLovin* max = m->Applovin.Get()) max->DestroyBanner();
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->DestroyBanner();
}

void AdsManager::RepositionBanner(AdAnchor pos, BannerWidth width) {
    AdsManager* m = Instance();
    if (!m || (pos == m->BannerPos && width == m->BannerSize)) return;
    m->BannerPos = pos;
    m->BannerSize = width;
    // Built again at the new place by the next ShowBanner; what the game wants stays as it was.
    if (AdNetworkAppLovin* max = m->Applovin.Get()) max->DestroyBanner();
    if (AdNetworkAdmob* admob = m->Admob.Get()) {
        // The AdMob adapter has a BannerStatus of its own; it is saved around DestroyBanner so
        // that the call cannot lose it. The façade's BannerStatus is not touched.
        const bool wanted = admob->BannerStatus;
        admob->DestroyBanner();
        admob->BannerStatus = wanted;
    }
}

void AdsManager::ShowMREC() {
    LogRequest("ShowMREC");
    AdsManager* m = Instance();
    if (!m || AdConstants::AdsRemoved()) return;
    m->MrecStatus = true;
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->ShowMREC();
}

void AdsManager::HideMREC() {
    LogRequest("HideMREC");
    AdsManager* m = Instance();
    if (!m) return;
    m->MrecStatus = false;
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->HideMREC();
}

void AdsManager::DestroyMREC() {
    LogRequest("DestroyMREC");
    AdsManager* m = Instance();
    if (!m) return;
    m->MrecStatus = false;
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->DestroyMREC();
}

void AdsManager::RepositionMREC(AdAnchor newPos) {
    AdsManager* m = Instance();
    if (!m || newPos == m->MrecPos) return;
    m->MrecPos = newPos;
    // Clears MrecStatus as well, unlike RepositionBanner, so the game has to call ShowMREC to see
    // it at the new place.
    DestroyMREC();
}

void AdsManager::ShowCollapsibleBanner() {
    LogRequest("ShowCollapsibleBanner");
    AdsManager* m = Instance();
    if (!m || AdConstants::AdsRemoved()) return;
    m->CollapStatus = true;
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->ShowCollBanner();
}

void AdsManager::HideCollapsibleBanner() {
    LogRequest("HideCollapsibleBanner");
    AdsManager* m = Instance();
    if (!m) return;
    m->CollapStatus = false;
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->HideCollBanner();
}

void AdsManager::DestroyCollapsibleBanner() {
    LogRequest("DestroyCollapsibleBanner");
    AdsManager* m = Instance();
    if (!m) return;
    m->CollapStatus = false;
    if (AdNetworkAdmob* admob = m->Admob.Get()) admob->DestroyCollBanner();
}

void AdsManager::HideAllBanners() {
    LogRequest("HideAllBanners");
    AdsManager* m = Instance();
    if (!m) return;
    // Taken before the hides, which set both statuses to false. The collapsible banner gets no
    // such note and is destroyed, so ResumeAllBanners does not bring it back.
    m->BannerWasActive = m->BannerStatus;
    m->MrecWasActive = m->MrecStatus;
    HideBanner();
    HideMREC();
    DestroyCollapsibleBanner();
}

void AdsManager::ResumeAllBanners() {
    LogRequest("ResumeAllBanners");
    AdsManager* m = Instance();
    if (!m) return;
    if (m->BannerWasActive) ShowBanner();
    if (m->MrecWasActive) ShowMREC();
}

// ---------------------------------------------------------------- interstitial

void AdsManager::ShowInterstitial(const std::string& placementName) {
    LogRequest("ShowInterstitial " + placementName);
    AdsManager* m = Instance();
    if (!m) return;
    AnalyticsManager::PlacementName = placementName;
    // Drops a reward left from an earlier request; otherwise InterstitialType would report
    // RewardedInt for this ad and InvokeReward could still pay the old reward out.
    m->OnRewardComplete = nullptr;
    m->CoreInterstitial();
}

void AdsManager::ShowInterstitial(std::function<void()> onReward, const std::string& placementName) {
    LogRequest("ShowInterstitial " + placementName + " (with reward)");
    AdsManager* m = Instance();
    if (!m) return;
    AnalyticsManager::PlacementName = placementName;
    m->OnRewardComplete = std::move(onReward);
    // Zero lets the request past the pacing check in CoreInterstitial; the timer is set anew if an
    // ad is shown.
    m->InterstitialTimer = 0.0f;
    m->CoreInterstitial();
}

// Tries AppLovin, then AdMob. HasInterstitial(true) also asks for a load when nothing is ready, so
// a call that shows nothing can still prepare a later one; AdMob is asked only if AppLovin has
// none. The timers move just when an ad is shown, so a miss costs no waiting time.
void AdsManager::CoreInterstitial() {
    if (AdConstants::AdsRemoved()) return;
    if (!(Now() > InterstitialTimer)) return;
    AdNetworkAppLovin* max = Applovin.Get();
    AdNetworkAdmob* admob = Admob.Get();
    if (max && max->HasInterstitial(true)) {
        // Moved before the ad opens, because closing it can bring the app back to the foreground
        // and lead to ShowAppOpen. An ad opened at 100 s keeps app-open ads away up to and
        // including 105 s.
        AppOpenTimer = Now() + static_cast<float>(NextAppOpenDelay);
        ExtendInterstitialTime();
        max->ShowInterstitial();
    } else if (admob && admob->HasInterstitial(true)) {
        AppOpenTimer = Now() + static_cast<float>(NextAppOpenDelay);
        ExtendInterstitialTime();
        admob->ShowInterstitial();
    }
}

bool AdsManager::HasInterstitial() {
    AdsManager* m = Instance();
    if (!m || !(Now() > m->InterstitialTimer)) return false;
    AdNetworkAppLovin* max = m->Applovin.Get();
    AdNetworkAdmob* admob = m->Admob.Get();
    // Passing false keeps a query from starting a load, so this can be polled.
    return (max && max->HasInterstitial(false)) || (admob && admob->HasInterstitial(false));
}

// The kind is told by a pending reward alone, so it must be asked before InvokeReward clears it.
AdFormat AdsManager::InterstitialType() {
    AdsManager* m = Instance();
    return m && m->OnRewardComplete ? AdFormat::RewardedInt : AdFormat::Interstitial;
}

void AdsManager::ExtendInterstitialTime() {
    if (AdsManager* m = Instance()) m->InterstitialTimer = Now() + static_cast<float>(RemoteSettings().NextInterstitialDelay);
}

void AdsManager::ResetInterstitialTime() {
    if (AdsManager* m = Instance()) m->InterstitialTimer = 0.0f;
}

// ---------------------------------------------------------------- rewarded

void AdsManager::ShowRewarded(std::function<void()> UserReward, const std::string& placementName) {
    LogRequest("ShowRewarded " + placementName);
    AdsManager* m = Instance();
    if (!m) {
        LogRequest("no ads manager: nothing to show for " + placementName + ", no reward");
        return;
    }
    if (!AdConstants::InternetAvailable()) {
        MobileToast::Show("Sorry, No Internet Connection!", true);
        return;
    }
    m->OnRewardComplete = std::move(UserReward);
    AnalyticsManager::PlacementName = placementName;
    AdNetworkAppLovin* max = m->Applovin.Get();
    AdNetworkAdmob* admob = m->Admob.Get();
    auto before = [m] {
        m->AppOpenTimer = Now() + static_cast<float>(m->NextAppOpenDelay);
        ExtendInterstitialTime();
    };
    // Order of choice: AppLovin rewarded, AppLovin interstitial, AdMob rewarded. Each miss on the
    // way also asks that network for a load. AdsRemoved is not consulted, so rewarded ads still
    // play after ads are removed.
    if (max && max->HasRewarded(true)) {
        before();
        max->ShowRewardedAd();
    } else if (max && max->HasInterstitial(true)) {
        before();
        max->ShowInterstitial();  // the reward comes when it closes
    } else if (admob && admob->HasRewarded(true)) {
        before();
        admob->ShowRewardedAd();
    }
}

void AdsManager::InvokeReward() {
    AdsManager* m = Instance();
    if (!m || !m->OnRewardComplete) return;
    // Cleared first: a reward that asks for another ad keeps the new one.
    std::function<void()> reward = std::move(m->OnRewardComplete);
    // A moved-from std::function is left in an unspecified state; the explicit null makes a second
    // InvokeReward for the same ad return at the check.
    m->OnRewardComplete = nullptr;
    reward();
}

bool AdsManager::HasRewarded() {
    AdsManager* m = Instance();
    if (!m) return false;
    AdNetworkAppLovin* max = m->Applovin.Get();
    AdNetworkAdmob* admob = m->Admob.Get();
    return (max && max->HasRewarded(false)) || (admob && admob->HasRewarded(false));
}

bool AdsManager::HasAnyRewarded() {
    AdsManager* m = Instance();
    if (!m) return false;
    AdNetworkAppLovin* max = m->Applovin.Get();
    AdNetworkAdmob* admob = m->Admob.Get();
    // Mirrors the choices of ShowRewarded: AppLovin's interstitial counts, AdMob's does not.
    return (max && (max->HasRewarded(false) || max->HasInterstitial(false))) || (admob && admob->HasRewarded(false));
}

// ---------------------------------------------------------------- app-open

void AdsManager::OnAppStateChanged(bool foreground) {
    if (foreground) ThreadDispatcher::Enqueue([] { ShowAppOpen(); });
}

void AdsManager::ShowAppOpen() {
    AdsManager* m = Instance();
    if (!m || AdConstants::AdsRemoved() || m->IsForFamily) return;
    if (!(Now() > m->AppOpenTimer)) return;
    // Moves whether or not AppLovin has an ad to show, so quick returns to the app are paced from
    // the last attempt.
    m->AppOpenTimer = Now() + static_cast<float>(m->NextAppOpenDelay);
    if (AdNetworkAppLovin* max = m->Applovin.Get()) max->ShowAppOpen();
}

void AdsManager::ExtendAppOpenTime() {
    if (AdsManager* m = Instance()) m->AppOpenTimer = Now() + static_cast<float>(m->NextAppOpenDelay);
}

void AdsManager::SetAppOpenAutoShow(bool value) {
    AdsManager* m = Instance();
    // Tested before isFirstLaunch, which writes its key: a call made before the settings are
    // loaded must not use up the first launch.
    if (!m || !m_Remote) return;
    const bool first = isFirstLaunch();
    if (!first || !m_Remote->SkipFirstAppopen)
        if (AdNetworkAppLovin* max = m->Applovin.Get()) max->ShowAppOpenOnLoad = value;
}

// A test with a side effect: the call that finds no key writes it, so the next one returns false,
// even within the same run.
bool AdsManager::isFirstLaunch() {
    if (engine::PlayerPrefs::HasKey("FirstLaunch")) return false;
    engine::PlayerPrefs::SetInt("FirstLaunch", 1);
    return true;
}

// ---------------------------------------------------------------- consent, links, device

void AdsManager::ApplyConsentSettings() {
    // One flag feeds two options: for a player in the area who refused personalised ads, eea is
    // "1" while ad_personalization and ad_user_data are both "0".
    const std::string personal = ConsentFlow::isPersonalized() ? "1" : "0";
    platform::AttributionThirdPartySharing sharing;  // enabled state left to the service
    sharing.AddGranularOption("google_dma", "eea", ConsentFlow::isEurArea() ? "1" : "0");
    sharing.AddGranularOption("google_dma", "ad_personalization", personal);
    sharing.AddGranularOption("google_dma", "ad_user_data", personal);
    platform::Attribution::TrackThirdPartySharing(sharing);
    FirebaseManager::UpdateConsentStatus();
    platform::MaxSdk::SetHasUserConsent(ConsentFlow::isPersonalized());
    MonetizationLogger::Log("Applying Consent Settings.");
}

void AdsManager::VisitPrivacyPolicy() {
    LogRequest("VisitPrivacyPolicy");
    AdsManager* m = Instance();
    if (!m) return;
    // Holds app-open ads off for 5 seconds of game time, so a quick return from the browser does
    // not meet one.
    m->AppOpenTimer = Now() + 5.0f;
    if (m->PrivacyPolicy.empty()) {
        MobileToast::Show("PrivacyPolicy is missing!", false);
        return;
    }
    switch (platform::UrlOpener::Open(m->PrivacyPolicy)) {
        case platform::UrlOpener::Result::Opened: break;
        case platform::UrlOpener::Result::Refused:
            MonetizationLogger::LogError("PrivacyPolicy is not a web address: " + m->PrivacyPolicy);
            MobileToast::Show("PrivacyPolicy is missing!", false);
            break;
        case platform::UrlOpener::Result::NoOpener:
            MobileToast::Show("No browser to open the privacy policy", false);
            break;
    }
}

float AdsManager::Ram() {
    AdsManager* m = Instance();
    if (m && m->RamSize >= 0.0f) return m->RamSize;
    // MB to tenths of a GB, rounded up: 3750 / 102.4 is about 36.6, which becomes 37 and then 3.7
    // GB.
    const float tenths = std::ceil(static_cast<float>(engine::Device::systemMemorySize()) / 102.4f);
    const float gb = tenths / 10.0f;
    if (m) m->RamSize = gb;
    return gb;
}

std::optional<std::string> AdsManager::GetAdvertisingID() { return platform::AdvertisingId::Get(); }

// Loads on first use and then answers from the cache. With nothing stored it writes the defaults;
// a record that fails to read is logged and left in the store. The reference points into m_Remote
// and must not be used after ForgetRemoteSettings.
const AdsRemoteSettings& AdsManager::RemoteSettings() {
    if (!m_Remote) {
        AdsRemoteSettings settings;
        if (engine::PlayerPrefs::HasKey("RemoteValues")) {
            const engine::JsonReadResult r =
                engine::JsonRecord::Read(engine::PlayerPrefs::GetString("RemoteValues"), settings);
            if (!r.Ok()) engine::Log::Error("RemoteValues: " + r.ToString() + "; the defaults stand in");
        } else {
            engine::PlayerPrefs::SetString("RemoteValues", engine::JsonRecord::Write(settings));
        }
        m_Remote = settings;
        engine::Log::Info("Local RemoteValues : " + engine::JsonRecord::Write(*m_Remote));
    }
    return *m_Remote;
}

// Replaces cache and store together, so this run and the next one agree. Timers already set keep
// their old end.
void AdsManager::SetRemoteSettings(const AdsRemoteSettings& settings) {
    m_Remote = settings;
    const std::string json = engine::JsonRecord::Write(settings);
    engine::PlayerPrefs::SetString("RemoteValues", json);
    engine::Log::Info("Cloud RemoteValues : " + json);
}

// The stored record stays, so the next RemoteSettings call reads it again.
void AdsManager::ForgetRemoteSettings() { m_Remote.reset(); }

platform::MaxBannerPosition AdsManager::MaxBannerPos() {
    using P = platform::MaxBannerPosition;
    AdsManager* m = Instance();
    switch (m ? m->BannerPos : AdAnchor::Bottom) {
        case AdAnchor::Top: return P::TopCenter;
        case AdAnchor::Bottom: return P::BottomCenter;
        case AdAnchor::TopLeft: return P::TopLeft;
        case AdAnchor::TopRight: return P::TopRight;
        case AdAnchor::BottomLeft: return P::BottomLeft;
        case AdAnchor::BottomRight: return P::BottomRight;
        case AdAnchor::Center: return P::Centered;
    }
    // Reached only if BannerPos holds a value that is not among the cases.
    return P::BottomCenter;
}
