/*
 * Answers ray and sphere-overlap queries against the Bullet world. Both entry points turn away
 * unusable input, have PhysicsBodies sync pending changes, then run a Bullet test through a
 * callback that carries a QueryFilter. The filter works twice: on a whole object before the exact
 * test, and on the single collider once a hit is known. A ray goes from Raycast to
 * RayTestNearestFirst, which tests candidates in order while the callback's closest hit fraction
 * shrinks. m_RayOrder is working storage shared by successive rays, so two raycasts on one
 * instance must not overlap.
 */
#include "engine/physics/PhysicsQueries.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine::detail {

namespace {

// An "endless" ray stops here; longer rays lose precision in Bullet's hit fraction.
constexpr float kRayLimit = 10000.0f;

struct QueryFilter {
    int mask = 0;
    bool triggers = false;
    // Shifting the mask as unsigned keeps a negative one such as -1 (every layer) well defined. A
    // mask of 5 has bits 0 and 2 set, so only layers 0 and 2 pass. The range check comes first
    // because shifting a 32-bit value by 32 or more, or by a negative count, is undefined.
    bool Passes(const ColliderEntry* e) const {
        if (!e || (e->trigger && !triggers)) return false;
        const int layer = e->collider->gameObject().layer;
        if (layer < 0 || layer > 31) return false;
        return (static_cast<unsigned>(mask) >> layer) & 1u;
    }
    // A body passes as soon as one of its colliders does, since its children can differ in layer.
    // This is only a coarse test: the collider actually hit must still go through Passes.
    bool PassesObject(const btCollisionObject* o) const {
        if (o->getUserIndex() == kTagSolo) return Passes(static_cast<const ColliderEntry*>(o->getUserPointer()));
        if (o->getUserIndex() != kTagBody) return false;
        for (const ColliderEntry* c : static_cast<const BodyEntry*>(o->getUserPointer())->children)
            if (Passes(c)) return true;
        return false;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, QueryFilter f) : probe(probe), filter(f) {}
    // Replaces Bullet's own group and mask comparison, so the probe needs no collision group.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // The probe can arrive on either side of the pair; the child index has to come from the
        // same side as the other object.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        ColliderEntry* e =
            firstIsProbe ? ColliderAt(w1->getCollisionObject(), i1) : ColliderAt(w0->getCollisionObject(), i0);
        // Distance is negative when the shapes penetrate, and Bullet can also report points with a
        // small gap, hence the limit. A collider is added once per contact point, so the list can
        // hold duplicates.
        if (filter.Passes(e) && cp.getDistance() <= btScalar(0.001)) found.push_back(e);
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<ColliderEntry*> found;
};

// Bullet's own rayTest runs the exact test on every object whose box the ray crosses, however far
// beyond the first hit. Here the broadphase only gathers candidates; they are tested nearest box
// first, and the search stops once the next box starts beyond the hit found.
struct Candidates : btBroadphaseRayCallback {
    // Fills the fields the broadphase reads while walking its tree. The two ends must differ, as
    // the direction is normalized. With a unit direction, m_lambda_max is the ray's length: from
    // (0,0,0) to (0,0,5) it is 5.
    Candidates(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0 ? 1u : 0u;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(proxy);
        return true;
    }
    std::vector<const btBroadphaseProxy*> found;
};

}  // namespace

struct PhysicsQueries::RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex. A
        // shape used directly has no such info, and -1 makes ColliderAt fall back to the body's
        // first child.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = ColliderAt(r.m_collisionObject, index);
        // A ray that starts inside a shape does not meet it.
        if (!filter.Passes(e) || r.m_hitFraction <= btScalar(0)) return m_closestHitFraction;
        // Set together with the base class's hit data, so entry belongs to the closest fraction. A
        // rejected hit leaves both alone, and the ray carries on to whatever lies behind.
        entry = e;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    ColliderEntry* entry = nullptr;
};

// A box is exactly Bullet's slab test in the box's own frame, several times cheaper than the
// general convex cast; it also finds the true surface rather than one within the cast's tolerance.
void PhysicsQueries::RayTestBox(const btVector3& from, const btVector3& to, const btCollisionObject* o,
                                RayCallback& cb) {
    const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
    // In its own frame the box is axis-aligned and centred on the origin. A rigid transform keeps
    // lengths, so the fraction found there holds in the world too.
    const btTransform inv = o->getWorldTransform().inverse();
    const btVector3 half = box->getHalfExtentsWithMargin();
    // Goes in as the farthest fraction still of interest and comes out as the entry point, so a
    // box behind the current closest hit is missed. A start inside the box gives 0, which the
    // callback rejects.
    btScalar fraction = cb.m_closestHitFraction;
    btVector3 normal;
    if (!btRayAabb(inv * from, inv * to, -half, half, fraction, normal)) return;
    // btRayAabb gives the normal of the face entered pointing into the box; ours faces the ray.
    btCollisionWorld::LocalRayResult r(o, nullptr, o->getWorldTransform().getBasis() * -normal, fraction);
    cb.addSingleResult(r, true);
}

void PhysicsQueries::RayTestNearestFirst(const btVector3& from, const btVector3& to, RayCallback& cb) {
    Candidates gather(from, to);
    gather.found.reserve(32);
    m_World.getBroadphase()->rayTest(from, to, gather);
    m_RayOrder.clear();
    for (const btBroadphaseProxy* proxy : gather.found) {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) continue;
        // The fraction at which the ray enters the object's world box, comparable with hit
        // fractions because both use the same two ends. It is 0 when the ray starts inside the
        // box.
        btScalar enter = 1;
        btVector3 normal;
        if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, enter, normal)) continue;
        m_RayOrder.emplace_back(enter, o);
    }
    std::sort(m_RayOrder.begin(), m_RayOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    for (const auto& [enter, o] : m_RayOrder) {
        // An object cannot be hit before its box is entered. With a hit at 0.3 and the next box
        // entered at 0.4, that box and all later ones in the sorted list can be skipped.
        if (enter > cb.m_closestHitFraction) break;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
            RayTestBox(from, to, o, cb);
        else
            btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
    }
}

bool PhysicsQueries::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                             RaycastHit& hit, QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails as well. An infinite maxDistance is
    // accepted and cut to kRayLimit below.
    if (!(len > 1e-8f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
    if (m_Bodies.Dirty()) m_Bodies.Sync(false);
    const Vector3 dir = direction / len;
    const float dist = std::min(maxDistance, kRayLimit);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * dist);
    RayCallback cb(from, to, QueryFilter{layerMask, triggers == QueryTriggerInteraction::Collide});
    RayTestNearestFirst(from, to, cb);
    if (!cb.hasHit() || !cb.entry) return false;
    ColliderEntry& e = *cb.entry;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    // Scales by the clamped length, not maxDistance: with an infinite maxDistance, a fraction of
    // 0.002 means 20 units.
    hit.distance = cb.m_closestHitFraction * dist;
    hit.collider = e.collider;
    hit.rigidbody = e.attached;
    hit.gameObject = &e.collider->gameObject();
    // On a Rigidbody this is the body's transform, while gameObject stays the collider's own.
    hit.transform = e.attached ? &e.attached->transform() : &e.collider->transform();
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                     QueryTriggerInteraction triggers) {
    // Turns away negative and NaN radii; zero is allowed and becomes a tiny sphere.
    if (!(radius >= 0.0f)) return {};
    if (m_Bodies.Dirty()) m_Bodies.Sync(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCallback cb(&probe, QueryFilter{layerMask, triggers == QueryTriggerInteraction::Collide});
    m_World.contactTest(&probe, cb);
    // Serials are unique, so sorting by them puts duplicates side by side for std::unique and
    // gives a repeatable order: contacts from serials 7, 3, 7 end up as 3, 7.
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}

}  // namespace engine::detail
