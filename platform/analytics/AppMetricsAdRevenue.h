#pragma once
#include <optional>
#include <string>

namespace platform {

enum class AppMetricsAdType { Native, Banner, Rewarded, Interstitial, Mrec, Other };

// One ad-revenue record for the app-metrics service.
struct AppMetricsAdRevenue {
    double Amount = 0.0;
    std::string Currency;
    AppMetricsAdType AdType = AppMetricsAdType::Other;
    std::string AdNetwork;
    std::string AdUnitId;
    std::optional<std::string> AdPlacementName;
};

// "native", "banner", "rewarded", "interstitial", "mrec", "other".
const char* ToString(AppMetricsAdType type);

}  // namespace platform
