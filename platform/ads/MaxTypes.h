#pragma once
#include <string>

namespace platform {

// The values the AppLovin stand-in takes and gives.

enum class MaxBannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct MaxError {
    int code = 0;
    std::string message;
};

struct MaxReward {
    std::string label = "coins";
    int amount = 1;
};

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = true;
    std::string countryCode = "US";
};

}  // namespace platform
