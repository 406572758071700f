#pragma once
#include <string>

#include "game/monetization/AdFormat.h"

// The ad switches kept in the preference store: "RemoveAds", "PrivacyPolicy", "UseLogs".
class AdConstants {
public:
    static bool InternetAvailable();
    static bool AdsRemoved();
    static bool PolicyAccepted();
    static bool UseLogs();
    static void AcceptPolicy();
    static void RemoveAds();
    static void EnableLogs();
    // The network's public test ad unit of the format; empty for RewardedInt.
    static std::string GetAdmobTestID(AdFormat format);
};
