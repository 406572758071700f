/*
 * Declares the ads component types to the engine's registry under string names and binds the
 * designer fields to members of those classes. RegisterMonetizationComponents is the entry point
 * and runs the two helpers, one for the ads manager and one for the networks.
 */
#include "game/monetization/MonetizationRegistration.h"

#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/monetization/AdNetworkAdmob.h"
#include "game/monetization/AdNetworkAppLovin.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/ConsentFlow.h"
#include "game/monetization/Initializable.h"

using engine::ComponentRegistry;

namespace {

// One list for BannerPos, MrecPos and ColBannerPos, so the three accept the same names. It is
// built during static initialisation, so registration must not be run from another global's
// constructor.
const std::vector<std::string> kAnchors = {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};

void RegisterAdsManager() {
    using A = AdsManager;
    // The string is the field's registered name and is independent of the member pointer: a member
    // can be renamed in code without touching the name, while changing the string changes what the
    // field is called in the registry.
    auto fields = ComponentRegistry::Declare<A>("AdsManager");
    fields.Bool("IsForFamily", &A::IsForFamily)
        .Bool("TestAds", &A::TestAds)
        .Ref("Admob", &A::Admob)
        .Ref("Applovin", &A::Applovin)
        .Ref("ConsentSettings", &A::ConsentSettings)
        .Ref("InternetPanel", &A::InternetPanel)
        .Ref("RemoteConfig", &A::RemoteConfig)
        .Ref("InApps", &A::InApps)
        .String("AppID", &A::AppID)
        .String("BannerID", &A::BannerID)
        .String("MrecID", &A::MrecID)
        .String("InterstitialID", &A::InterstitialID)
        .String("RewardedID", &A::RewardedID)
        .String("CollapsibleID", &A::CollapsibleID)
        .String("MaxSDKKey", &A::MaxSDKKey)
        .String("MaxBanner", &A::MaxBanner)
        .String("MaxInterstitial", &A::MaxInterstitial)
        .String("MaxRewarded", &A::MaxRewarded)
        .String("MaxAppopen", &A::MaxAppopen)
        .Field("BannerBgColor", &A::BannerBgColor)
        .Enum("BannerSize", &A::BannerSize, {"Full", "Half"})
        .Enum("BannerPos", &A::BannerPos, kAnchors)
        .Enum("MrecPos", &A::MrecPos, kAnchors)
        .Enum("ColBannerPos", &A::ColBannerPos, kAnchors)
        .String("PrivacyPolicy", &A::PrivacyPolicy);
}

void RegisterNetworks() {
    ComponentRegistry::Declare<AdNetworkAdmob>("AdNetworkAdmob");
    auto max = ComponentRegistry::Declare<AdNetworkAppLovin>("AdNetworkAppLovin");
    // The flag is read with load() and not as a plain bool, so it goes through a getter and a
    // setter that copy the value, where the fields above use member pointers.
    max.Property<bool>(
        "ShowAppOpenOnLoad", [](const AdNetworkAppLovin& a) { return a.ShowAppOpenOnLoad.load(); },
        [](AdNetworkAppLovin& a, const bool& v) { a.ShowAppOpenOnLoad = v; });
}

}  // namespace

void RegisterMonetizationComponents() {
    RegisterAdsManager();
    RegisterNetworks();
}
