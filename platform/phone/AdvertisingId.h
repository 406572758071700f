#pragma once
#include <optional>
#include <string>

namespace platform {

// The device's advertising id, as the maker's phone class hands it out: a fixed id of this
// installation, or none when the device gives none (--offline devices still have one).
class AdvertisingId {
public:
    static std::optional<std::string> Get();
    // Tests and the command line: the id to hand out, or none.
    static void Set(std::optional<std::string> id);
};

}  // namespace platform
