#pragma once
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

// How a motion's pose meets what the motions before it produced.
enum class MotionBlend {
    Override,  // blends from the pose so far towards the clip's pose by the weight
    Additive,  // adds the clip's change from its first key, scaled by the weight
};

// One clip of a controller and the parameters that drive it. Motions are applied in order over the
// rest pose (the pose the children had when the animator first ran).
struct AnimatorMotion {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;

    // The weight: empty = always 1; a bool = 0 or 1; a float or int = value × weightScale within 0..1;
    // a trigger plays the clip once from the start each time it is set (and consumes it).
    std::string weightParameter;
    float weightScale = 1.0f;
    // Playback rate: empty = 1; otherwise the parameter's value × speedScale.
    std::string speedParameter;
    float speedScale = 1.0f;
    // Seconds the weight takes from 0 to 1 (and back); 0 switches at once.
    float fadeDuration = 0.2f;
    MotionBlend blend = MotionBlend::Override;
    // Starts from the clip's beginning each time the weight rises from 0.
    bool restartOnEnter = true;
};

}  // namespace engine
