/*
 * Turns an ad format into its fixed name. The views point at string literals, so they stay valid
 * for the whole run and need no copy.
 */
#include "game/monetization/AdFormat.h"

std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::MREC: return "MREC";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::AppOpen: return "AppOpen";
        case AdFormat::NativeAd: return "NativeAd";
        case AdFormat::RewardedInt: return "RewardedInt";
        case AdFormat::Collapsible: return "Collapsible";
    }
    return {};
}
