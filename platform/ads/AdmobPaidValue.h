#pragma once
#include <cstdint>
#include <string>

namespace platform {

// What the AdMob stand-in reports when an ad earns: the amount in millionths of the currency unit.
struct AdmobPaidValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

}  // namespace platform
