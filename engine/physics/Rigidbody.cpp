/*
 * Stores what callers ask of a body and forwards it to the physics world while the body has a
 * record there. Setters write the field first and notify the world second, so the same call also
 * works before the body joins. Forces, torques and move targets are only gathered in fields.
 * Getters ask the world and fall back on the stored value or the transform.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // A body already removed has no entry, and the world itself may be gone by now, so both are
    // checked.
    if (m_Entry)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

// The world this body is in, or null while it is in none.
static PhysicsWorld* WorldOf(const void* entry) {
    return entry ? PhysicsWorld::Current() : nullptr;
}

Vector3 Rigidbody::velocity() const {
    if (PhysicsWorld* w = WorldOf(m_Entry)) return w->ReadVelocity(*this);
    return m_Velocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    m_Velocity = v;
    // The flag must be set before ApplyVelocity, because the world takes the value from these
    // fields and not from an argument.
    m_VelocitySet = true;
    if (PhysicsWorld* w = WorldOf(m_Entry)) w->ApplyVelocity(*this);
}

Vector3 Rigidbody::angularVelocity() const {
    if (PhysicsWorld* w = WorldOf(m_Entry)) return w->ReadAngularVelocity(*this);
    return m_AngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    m_AngularVelocity = w;
    m_AngularVelocitySet = true;
    if (PhysicsWorld* world = WorldOf(m_Entry)) world->ApplyVelocity(*this);
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    m_ForcesGiven = true;
    switch (mode) {
        case ForceMode::Force:
            m_Force += f;
            break;
        case ForceMode::Acceleration:
            // Scaled by the mass at the time of the call: with mass 2, an acceleration of 10 adds
            // a force of 20, and a later change of mass does not alter it.
            m_Force += f * mass;
            break;
        case ForceMode::Impulse:
            m_Impulse += f;
            break;
        case ForceMode::VelocityChange:
            m_Impulse += f * mass;
            break;
    }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    m_ForcesGiven = true;
    switch (mode) {
        case ForceMode::Force:
            m_Torque += t;
            break;
        case ForceMode::Acceleration:
            // Kept apart from m_Torque because turning it into a torque would need the inertia,
            // which is not a single number like mass.
            m_AngularAcceleration += t;
            break;
        case ForceMode::Impulse:
            m_AngularImpulse += t;
            break;
        case ForceMode::VelocityChange:
            m_AngularVelocityChange += t;
            break;
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    AddForce(f, mode);
    // The lever arm runs from the centre of mass: an arm of (1, 0, 0) and a force of (0, 10, 0)
    // add a torque of (0, 0, 10). A force through the centre adds none.
    AddTorque(glm::cross(p - worldCenterOfMass(), f), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Replaces an earlier target instead of adding to it, so the last call before the step counts.
    m_MovePosition = p;
    m_HasMovePosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    m_MoveRotation = glm::normalize(q);
    m_HasMoveRotation = true;
}

Vector3 Rigidbody::position() const {
    Vector3 p;
    Quaternion q;
    if (PhysicsWorld* w = WorldOf(m_Entry))
        if (w->ReadPose(*this, p, q)) return p;
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    Vector3 p;
    Quaternion q;
    if (PhysicsWorld* w = WorldOf(m_Entry))
        if (w->ReadPose(*this, p, q)) return q;
    return transform().rotation();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    Vector3 com;
    if (PhysicsWorld* w = WorldOf(m_Entry))
        if (w->ReadCenterOfMass(*this, com)) return com;
    // Outside a world there is no computed centre of mass, so the object's own position stands in
    // for it.
    return transform().position();
}

bool Rigidbody::IsSleeping() const {
    if (PhysicsWorld* w = WorldOf(m_Entry)) return w->IsSleeping(*this);
    return false;
}

void Rigidbody::WakeUp() {
    // Recorded before the world is told, because the world resets it to 0 once the request is
    // carried out.
    m_SleepRequest = 1;
    if (PhysicsWorld* w = WorldOf(m_Entry)) w->WakeUp(*this);
}

void Rigidbody::Sleep() {
    m_SleepRequest = -1;
    if (PhysicsWorld* w = WorldOf(m_Entry)) w->Sleep(*this);
}

}  // namespace engine
