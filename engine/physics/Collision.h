#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// What a component is told about a contact, seen from its own side: the fields describe the other
// collider. Valid only during the call.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    GameObject* gameObject = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other collider's Rigidbody, if any
    Transform* transform = nullptr;      // the other Rigidbody's transform if there is one, else its collider's
    Collider* thisCollider = nullptr;    // our collider in the contact
    Vector3 relativeVelocity{0.0f};      // our velocity minus the other's, at the contact
    Vector3 impulse{0.0f};               // total impulse the solver applied to part the pair this step
    std::vector<ContactPoint> contacts;  // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace engine
