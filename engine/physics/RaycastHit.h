#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// The nearest thing a ray met. The pointers are valid until objects are next destroyed.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // surface normal at the point, facing the ray's origin side
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;    // the collider's attached Rigidbody, if any
    GameObject* gameObject = nullptr;  // the collider's object
    Transform* transform = nullptr;    // the Rigidbody's transform if there is one, else the collider's
};

}  // namespace engine
