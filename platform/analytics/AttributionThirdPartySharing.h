#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the player allows the attribution service to share with an ad partner.
struct AttributionThirdPartySharing {
    struct Option {
        std::string Partner;
        std::string Key;
        std::string Value;
    };
    // Unset: the service keeps its own choice and only the granular options apply.
    std::optional<bool> IsEnabled;
    std::vector<Option> GranularOptions;

    void AddGranularOption(std::string partner, std::string key, std::string value) {
        GranularOptions.push_back({std::move(partner), std::move(key), std::move(value)});
    }
};

}  // namespace platform
