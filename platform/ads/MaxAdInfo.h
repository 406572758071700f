#pragma once
#include <string>

namespace platform {

// What the AppLovin stand-in tells about an ad in its call-backs.
struct MaxAdInfo {
    std::string adUnitId;
    std::string networkName;  // the network that served it, "AppLovin" for the stand-in's own fill
    std::string format;       // "BANNER", "INTER", "REWARDED", "APPOPEN"
    double revenue = 0.0;     // in US dollars
};

}  // namespace platform
