#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

// One point where two colliders touch, seen from `thisCollider`'s side.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // points from the other collider towards this one
    float separation = 0.0f;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
