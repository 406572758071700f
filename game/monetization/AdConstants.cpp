/*
 * Answers whether ads may run, from the device's network state and three integer flags in the
 * preference store; a flag is on only when it reads 1, and a missing key reads as off. The setters
 * write 1 and save at once, so a choice does not wait for a later save, and nothing here turns a
 * flag back to 0. The AdMob adapter takes its units from the test table here when test ads are on.
 */
#include "game/monetization/AdConstants.h"

#include "engine/device/Device.h"
#include "engine/store/PlayerPrefs.h"
#include "game/monetization/MobileToast.h"

bool AdConstants::InternetAvailable() {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

bool AdConstants::AdsRemoved() { return engine::PlayerPrefs::GetInt("RemoveAds", 0) == 1; }
bool AdConstants::PolicyAccepted() { return engine::PlayerPrefs::GetInt("PrivacyPolicy", 0) == 1; }
bool AdConstants::UseLogs() { return engine::PlayerPrefs::GetInt("UseLogs", 0) == 1; }

void AdConstants::AcceptPolicy() {
    engine::PlayerPrefs::SetInt("PrivacyPolicy", 1);
    engine::PlayerPrefs::Save();
}

void AdConstants::RemoveAds() {
    MobileToast::Show("Ads Removed", false);
    engine::PlayerPrefs::SetInt("RemoveAds", 1);
    engine::PlayerPrefs::Save();
}

void AdConstants::EnableLogs() {
    MobileToast::Show("Logs Enabled", false);
    engine::PlayerPrefs::SetInt("UseLogs", 1);
    engine::PlayerPrefs::Save();
}

std::string AdConstants::GetAdmobTestID(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::MREC: return "ca-app-pub-3940256099942544/6300978111";
        case AdFormat::Interstitial: return "ca-app-pub-3940256099942544/1033173712";
        case AdFormat::Rewarded: return "ca-app-pub-3940256099942544/5224354917";
        case AdFormat::AppOpen: return "ca-app-pub-3940256099942544/9257395921";
        case AdFormat::NativeAd: return "ca-app-pub-3940256099942544/2247696110";
        case AdFormat::Collapsible: return "ca-app-pub-3940256099942544/2014213617";
        case AdFormat::RewardedInt: return {};
    }
    // Reached only by a value cast from outside the enumeration, such as 9.
    return {};
}
