#pragma once
#include <map>
#include <string>

namespace platform {

// The values the AdMob stand-in takes and gives.

// Extras of one ad request ("npa" = "1" for ads that are not personalised, ...).
struct AdmobRequest {
    std::map<std::string, std::string> extras;
};

struct AdmobError {
    int code = 0;
    std::string message;
};

// Where a banner view sits, numbered as the game's anchors are.
enum class AdmobPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner's size in layout units; a width of kFullWidth spans the screen.
struct AdmobSize {
    static constexpr int kFullWidth = -1;
    int width = 320;
    int height = 50;
    static AdmobSize Banner() { return {320, 50}; }
    static AdmobSize MediumRectangle() { return {300, 250}; }
    // The anchored adaptive banner for this width (kFullWidth for the screen's width).
    static AdmobSize AnchoredAdaptive(int width) { return {width, 56}; }
};

enum class AdmobAppState { Background, Foreground };

struct AdmobRequestConfiguration {
    bool tagForUnderAgeOfConsent = false;
};

struct AdmobReward {
    std::string type = "coins";
    double amount = 1.0;
};

}  // namespace platform
