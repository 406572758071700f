#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorMotion.h"
#include "engine/animation/AnimatorParameter.h"

namespace engine {

// Authored data shared by every animator that uses it: the parameters game code sets and the motions
// they drive.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorMotion> motions;

    const AnimatorParameter* FindParameter(std::string_view parameter) const;
    // A content problem in words (a motion without a clip, a motion reading an undeclared parameter,
    // a repeated name), or empty when the controller is sound.
    std::string Validate() const;
};

}  // namespace engine
