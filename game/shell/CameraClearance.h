#pragma once
#include "engine/core/Math.h"

// Keeps a camera out of walls and furniture: it stands where it is wanted, or short of the first
// piece of static scenery on the way there from a point known to be free. Hiders, props and
// monsters are not scenery: they move, and the view may pass them.
class CameraClearance {
public:
    // How far short of a wall or a piece of furniture the camera stops.
    static constexpr float kClearance = 0.25f;

    static engine::Vector3 OutOfSolids(const engine::Vector3& clear, const engine::Vector3& wanted);
};
