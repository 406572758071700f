#pragma once
#include <string>

namespace platform {

// One ad-revenue record for the attribution service.
struct AttributionAdRevenue {
    explicit AttributionAdRevenue(std::string source) : Source(std::move(source)) {}
    void SetRevenue(double amount, std::string currency) {
        Revenue = amount;
        Currency = std::move(currency);
    }

    std::string Source;  // "admob_sdk", "applovin_max_sdk"
    double Revenue = 0.0;
    std::string Currency;
    std::string AdRevenueNetwork;
    std::string AdRevenueUnit;
    std::string AdRevenuePlacement;
};

}  // namespace platform
