#pragma once
#include <string_view>

namespace engine {

// What a component's contact call-backs react to: the tag the other collider's object must carry
// (empty: any object). A type that returns at once unless the other side has some tag declares it
// as `static constexpr ContactFilter kReactsTo{...}`, so the physics world can skip pairs nobody on
// either side would react to. It must only ever leave out what the call-backs ignore anyway.
struct ContactFilter {
    std::string_view triggersFromTag;
    std::string_view collisionsFromTag;
};

}  // namespace engine
