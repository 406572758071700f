/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it, and
 * setters report edits while it has an entry there. The world is looked up at each call and may be
 * gone, in which case nothing happens.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (m_Entry)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Remove(*this);
}

void Collider::Changed() {
    if (m_Entry)
        if (PhysicsWorld* w = PhysicsWorld::Current()) w->Touch(*this);
}

void Collider::SetIsTrigger(bool on) {
    if (on == m_IsTrigger) return;
    m_IsTrigger = on;
    Changed();
}

void Collider::SetFriction(float f) {
    m_Friction = f;
    Changed();
}

void Collider::SetBounciness(float b) {
    m_Bounciness = b;
    Changed();
}

// Starts at the object itself and climbs; a disabled or dying body is passed over and the search
// goes on.
Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                if (!rb->IsPendingDestroy() && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    const Quaternion rot = t.rotation();
    const Bounds local = ScaledLocalBounds(scale);
    const glm::mat3 r = glm::mat3_cast(rot);
    // Absolute values add up each local axis's reach along a world axis: a cube of half size 1
    // turned 45 degrees about Y reaches 0.707 + 0.707 = 1.414 along X.
    const glm::mat3 ar(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    Bounds out;
    out.center = t.position() + rot * (ScaledCenter(scale) + local.center);
    out.extents = ar * local.extents;
    return out;
}

}  // namespace engine
