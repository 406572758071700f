#pragma once
#include <cstdint>
#include <string_view>

// Every kind of ad the game shows. RewardedInt is an interstitial shown in place of a rewarded ad,
// or with a reward attached.
enum class AdFormat : std::int32_t {
    Banner = 0,
    MREC = 1,
    Interstitial = 2,
    Rewarded = 3,
    AppOpen = 4,
    NativeAd = 5,
    RewardedInt = 6,
    Collapsible = 7,
};

// The value's name ("Interstitial", "RewardedInt"); empty for a value outside the enumeration.
std::string_view ToString(AdFormat format);
