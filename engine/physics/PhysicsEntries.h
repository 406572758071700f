#pragma once
// The physics world's records of its colliders and bodies, shared by its parts: the bodies and
// shapes (PhysicsBodies), contact and trigger delivery (ContactDelivery) and the queries
// (PhysicsQueries). Only those files include it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine::detail {

// Collision filter groups. Static colliders only meet things that carry a Rigidbody, so two pieces of
// scenery never pair up; everything on a Rigidbody meets everything.
constexpr int kStatic = 1 << 6;
constexpr int kStaticTrigger = 1 << 7;
constexpr int kBody = 1 << 8;
constexpr int kBodyTrigger = 1 << 9;
constexpr int kMaskStatic = kBody | kBodyTrigger;
constexpr int kMaskAll = kStatic | kStaticTrigger | kBody | kBodyTrigger;

// Tags in the Bullet objects' user index: what the user pointer points at.
constexpr int kTagBody = 1;
constexpr int kTagSolo = 2;

// Shapes closer than this count as touching, like the original engine's contact offset.
constexpr float kTouch = 0.01f;

inline btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 Gl(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion Gl(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

struct BodyEntry;

// Who hears a collider's (or a body's) contacts and what they react to: the tag bits of the other
// side's object that its trigger and collision listeners react to (none: nobody listens), and the
// tag bits of its own objects. Worked out again when the hierarchy (or the tag table) changed.
struct Listening {
    uint64_t key = 0;  // ContactDelivery's listening key when worked out; 0: never
    uint64_t triggersFrom = 0;
    uint64_t collisionsFrom = 0;
    uint64_t tags = 0;
    bool operator==(const Listening& o) const {
        return triggersFrom == o.triggersFrom && collisionsFrom == o.collisionsFrom && tags == o.tags;
    }
};

// One collider in the world. A solid collider on a Rigidbody is a child of that body's compound shape;
// static colliders and all triggers are Bullet objects of their own ("solo").
struct ColliderEntry {
    Collider* collider = nullptr;
    size_t index = 0;
    uint64_t serial = 0;  // never reused: pairs are keyed by it
    Rigidbody* attached = nullptr;
    BodyEntry* body = nullptr;
    int child = -1;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> solo;
    Collider::ShapeKey key;
    Vector3 scale{0.0f};
    uint64_t version = 0;
    uint64_t parentClock = 0;  // Transform::ParentClock() when the owner was last looked up
    bool trigger = false;
    bool convex = false;
    bool built = false;   // shape made for the current key, scale and owner
    bool placed = false;  // in the Bullet world (as a solo or a compound child)
    bool resolve = true;
    bool queued = false;  // waits in the list of colliders the next sync looks at
    btTransform local = btTransform::getIdentity();
    Listening listening;
};

struct BodyEntry {
    Rigidbody* rb = nullptr;
    size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;
    // The body's frame (centre of mass) in the object's frame. A body with one collider uses that
    // collider's shape directly ("direct"), since Bullet sweeps only convex bodies against tunnelling.
    btTransform offset = btTransform::getIdentity();
    bool direct = false;
    uint64_t version = 0;
    Listening listening;  // of all its pieces
    bool rebuild = true;
    bool wasAwake = false;
    bool writeTarget = false;
    // Asleep and still when last synced: until something moves, wakes or changes it, a sync has
    // nothing to do for it (most of a level's props, every step).
    bool resting = false;
    // Velocity going into the step, before contacts changed it: what a collision reports.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
    Vector3 targetPosition{0.0f};
    Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Settings as last given to Bullet.
    bool created = false;
    bool kinematic = false;
    float mass = 0.0f;
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float drag = -1.0f;
    float angularDrag = -1.0f;
};

inline Rigidbody* AttachedOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagBody) return static_cast<BodyEntry*>(o->getUserPointer())->rb;
    if (o->getUserIndex() == kTagSolo) return static_cast<ColliderEntry*>(o->getUserPointer())->attached;
    return nullptr;
}

// The collider of a Bullet object; `index` picks a compound's child.
inline ColliderEntry* ColliderAt(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kTagSolo) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() != kTagBody) return nullptr;
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(index)];
    return b->children.empty() ? nullptr : b->children.front();
}

inline btTransform ShapePose(const ColliderEntry& e) {
    const Transform& t = e.collider->transform();
    const Quaternion r = t.rotation();
    return btTransform(Bt(r), Bt(t.position() + r * e.collider->ScaledCenter(e.scale)));
}
inline btTransform ObjectPose(const Transform& t) {
    return btTransform(Bt(t.rotation()), Bt(t.position()));
}

}  // namespace engine::detail
