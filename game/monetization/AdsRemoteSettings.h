#pragma once
#include <cstdint>
#include <tuple>

#include "engine/json/JsonField.h"

// The ad settings the remote configuration may override (stored as JSON under "RemoteValues").
struct AdsRemoteSettings {
    bool ShowInternetPopup = true;
    // AppLovin is started also on devices with at most 2048 MB of memory.
    bool ShowMediationOn2GB = true;
    // The very first launch gets no app-open ad shown on load.
    bool SkipFirstAppopen = false;
    // Seconds of game time between two interstitials.
    std::int32_t NextInterstitialDelay = 10;

    static constexpr auto Fields() {
        return std::tuple{engine::JsonField{"ShowInternetPopup", &AdsRemoteSettings::ShowInternetPopup},
                          engine::JsonField{"ShowMediationOn2GB", &AdsRemoteSettings::ShowMediationOn2GB},
                          engine::JsonField{"SkipFirstAppopen", &AdsRemoteSettings::SkipFirstAppopen},
                          engine::JsonField{"NextInterstitialDelay", &AdsRemoteSettings::NextInterstitialDelay}};
    }
};
