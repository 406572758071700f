#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;
namespace detail {
class PhysicsBodies;
class ContactDelivery;
}  // namespace detail

// Makes the colliders of its object and children (down to the next Rigidbody) one moving body.
// Dynamic: the simulation moves it and writes the pose back to the transform after every step; a
// transform moved by code teleports it. Kinematic (`isKinematic`): code moves the transform (or calls
// MovePosition/MoveRotation) and the body follows every step, pushing dynamic bodies aside; kinematic
// bodies meet each other and static colliders too (contact and trigger events), which characters rely
// on. Field changes take effect at the next step. Forces given while kinematic are dropped.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool isKinematic = false;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // World-space velocity in units per second; angular velocity in radians per second.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    // Applied at the next physics step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // Kinematic: the body travels there during the next step (pushing what is in the way) and the
    // transform is set after it. Dynamic: a teleport at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // Pose of the object as the simulation last left it (the transform when not in a world).
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 worldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::PhysicsBodies;
    friend class detail::ContactDelivery;
    void* m_Entry = nullptr;  // the world's record of this body while it is in the world

    Vector3 m_Velocity{0.0f};
    Vector3 m_AngularVelocity{0.0f};
    bool m_VelocitySet = false;
    bool m_AngularVelocitySet = false;
    // Gathered until the next step: continuous force and torque, and instant impulses.
    Vector3 m_Force{0.0f};
    Vector3 m_Torque{0.0f};
    Vector3 m_Impulse{0.0f};
    Vector3 m_AngularImpulse{0.0f};
    bool m_ForcesGiven = false;  // something was added to the six below since the last step
    // Torque given as angular acceleration or velocity change (inertia ignored), in rad/s.
    Vector3 m_AngularVelocityChange{0.0f};
    Vector3 m_AngularAcceleration{0.0f};
    bool m_HasMovePosition = false;
    bool m_HasMoveRotation = false;
    Vector3 m_MovePosition{0.0f};
    Quaternion m_MoveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int m_SleepRequest = 0;  // +1 wake, -1 sleep
};

}  // namespace engine
