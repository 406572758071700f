#pragma once
#include <string>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named input of an animator controller, with the value an animator starts from.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // a bool or trigger is set when non-zero
};

}  // namespace engine
