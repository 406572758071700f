#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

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
// An "endless" ray stops here; longer rays lose precision in Bullet's hit fraction.
constexpr float kRayLimit = 10000.0f;

PhysicsWorld* g_World = nullptr;

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 Gl(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion Gl(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// Unity-style averaging of surface values instead of Bullet's product.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

}  // namespace

namespace detail {

struct BodyEntry;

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
    bool trigger = false;
    bool convex = false;
    bool built = false;   // shape made for the current key, scale and owner
    bool placed = false;  // in the Bullet world (as a solo or a compound child)
    bool resolve = true;
    btTransform local = btTransform::getIdentity();
    // Who hears this collider's contacts (Component::kHears... bits), as of `heardAt`.
    uint64_t heardAt = 0;
    uint8_t heard = 0;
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
    uint64_t heardAt = 0;
    uint8_t heard = 0;
    bool rebuild = true;
    bool wasAwake = false;
    bool writeTarget = false;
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

}  // namespace detail

using detail::BodyEntry;
using detail::ColliderEntry;

namespace {

struct PairRecord {
    uint64_t a = 0, b = 0;  // serials, a < b
    ColliderEntry* ca = nullptr;
    ColliderEntry* cb = nullptr;
    bool operator<(const PairRecord& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool SameKey(const PairRecord& o) const { return a == o.a && b == o.b; }
};

struct PairHit : PairRecord {
    const btPersistentManifold* manifold = nullptr;
};

PairHit MakeHit(ColliderEntry* c0, ColliderEntry* c1, const btPersistentManifold* m) {
    PairHit h;
    const bool order = c0->serial < c1->serial;
    h.a = order ? c0->serial : c1->serial;
    h.b = order ? c1->serial : c0->serial;
    h.ca = order ? c0 : c1;
    h.cb = order ? c1 : c0;
    h.manifold = m;
    return h;
}

uint8_t HeardOn(const GameObject& go) {
    uint8_t bits = 0;
    for (auto& c : go.Components())
        if (!c->IsPendingDestroy()) bits |= c->ContactListening();
    return bits;
}

// What the components of a collider's object and of its Rigidbody's object listen for.
uint8_t Heard(ColliderEntry& e) {
    const uint64_t now = Engine::HierarchyClock();
    if (e.heardAt != now) {
        e.heard = HeardOn(e.collider->gameObject());
        if (e.attached && &e.attached->gameObject() != &e.collider->gameObject())
            e.heard |= HeardOn(e.attached->gameObject());
        e.heardAt = now;
    }
    return e.heard;
}

uint8_t Heard(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagSolo) return Heard(*static_cast<ColliderEntry*>(o->getUserPointer()));
    if (o->getUserIndex() != kTagBody) return Component::kHearsTriggers | Component::kHearsCollisions;
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    const uint64_t now = Engine::HierarchyClock();
    if (b->heardAt != now) {
        b->heard = HeardOn(b->rb->gameObject());
        for (ColliderEntry* c : b->children) b->heard |= Heard(*c);
        b->heardAt = now;
    }
    return b->heard;
}

// Do two convex shapes touch: overlap, or gaps of at most `touch`? A yes/no needs no contact points.
bool ConvexTouch(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
                 btScalar touch) {
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.distance - a->getMargin() - b->getMargin() <= touch;
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    return btGjkEpaSolver2::Penetration(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), r);
}

Rigidbody* AttachedOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagBody) return static_cast<BodyEntry*>(o->getUserPointer())->rb;
    if (o->getUserIndex() == kTagSolo) return static_cast<ColliderEntry*>(o->getUserPointer())->attached;
    return nullptr;
}

ColliderEntry* ColliderAt(const btCollisionObject* o, int index) {
    if (o->getUserIndex() == kTagSolo) return static_cast<ColliderEntry*>(o->getUserPointer());
    if (o->getUserIndex() != kTagBody) return nullptr;
    auto* b = static_cast<BodyEntry*>(o->getUserPointer());
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(index)];
    return b->children.empty() ? nullptr : b->children.front();
}

// Keeps the colliders of one Rigidbody from meeting each other, and applies the groups.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Rigidbody* a = AttachedOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Rigidbody* b = AttachedOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !(a && a == b);
    }
};

struct QueryFilter {
    int mask = 0;
    bool triggers = false;
    bool Passes(const ColliderEntry* e) const {
        if (!e || (e->trigger && !triggers)) return false;
        const int layer = e->collider->gameObject().layer;
        if (layer < 0 || layer > 31) return false;
        return (static_cast<unsigned>(mask) >> layer) & 1u;
    }
    bool PassesObject(const btCollisionObject* o) const {
        if (o->getUserIndex() == kTagSolo) return Passes(static_cast<const ColliderEntry*>(o->getUserPointer()));
        if (o->getUserIndex() != kTagBody) return false;
        for (const ColliderEntry* c : static_cast<const BodyEntry*>(o->getUserPointer())->children)
            if (Passes(c)) return true;
        return false;
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = ColliderAt(r.m_collisionObject, index);
        // A ray that starts inside a shape does not meet it.
        if (!filter.Passes(e) || r.m_hitFraction <= btScalar(0)) return m_closestHitFraction;
        entry = e;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    QueryFilter filter;
    ColliderEntry* entry = nullptr;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* probe, QueryFilter f) : probe(probe), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.PassesObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        ColliderEntry* e =
            firstIsProbe ? ColliderAt(w1->getCollisionObject(), i1) : ColliderAt(w0->getCollisionObject(), i0);
        if (filter.Passes(e) && cp.getDistance() <= btScalar(0.001)) found.push_back(e);
        return 0;
    }
    const btCollisionObject* probe;
    QueryFilter filter;
    std::vector<ColliderEntry*> found;
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    static ColliderEntry* EntryOf(const Collider& c) { return static_cast<ColliderEntry*>(c.m_Entry); }
    static BodyEntry* BodyOf(const Rigidbody& rb) {
        auto* b = static_cast<BodyEntry*>(rb.m_Entry);
        return b && b->body ? b : nullptr;
    }

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<PairRecord> pairs;  // touching after the last step, sorted
    // Trigger pairs found touching by a yes/no test this step (and last step, for sleeping pairs).
    std::vector<PairHit> yesNo, yesNoLast;
    uint64_t nextSerial = 1;
    bool dirty = true;
    bool resolveAll = false;
    Vector3 gravity{std::numeric_limits<float>::quiet_NaN()};

    Impl() {
        world.setForceUpdateAllAabbs(false);
        // As many solver passes as the original engine's default: enough for props at rest.
        world.getSolverInfo().m_numIterations = 6;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }

    // ---- poses ----

    static btTransform ShapePose(const ColliderEntry& e) {
        const Transform& t = e.collider->transform();
        const Quaternion r = t.rotation();
        return btTransform(Bt(r), Bt(t.position() + r * e.collider->ScaledCenter(e.scale)));
    }
    static btTransform ObjectPose(const Transform& t) { return btTransform(Bt(t.rotation()), Bt(t.position())); }
    btTransform BodyFrame(const BodyEntry& b, const btTransform& objectPose) const { return objectPose * b.offset; }
    void ObjectFromBody(const BodyEntry& b, Vector3& p, Quaternion& q) const {
        const btTransform t = b.body->getWorldTransform() * b.offset.inverse();
        p = Gl(t.getOrigin());
        q = glm::normalize(Gl(t.getRotation()));
    }

    // ---- attachment ----

    static Rigidbody* FindAttached(const Collider& c) {
        for (Transform* t = &c.transform(); t; t = t->parent())
            for (auto& comp : t->gameObject().Components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                    if (rb->m_Entry && !rb->IsPendingDestroy()) return rb;
        return nullptr;
    }

    // Wakes dynamic bodies touching `o`, so nothing hangs in the air when it goes or moves.
    void WakeTouching(const btCollisionObject* o) {
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = nullptr;
            if (m->getBody0() == o)
                other = m->getBody1();
            else if (m->getBody1() == o)
                other = m->getBody0();
            if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
        }
    }

    void Unplace(ColliderEntry& e) {
        if (e.solo) {
            if (e.solo->getBroadphaseHandle()) {
                if (!e.trigger) WakeTouching(e.solo.get());
                world.removeCollisionObject(e.solo.get());
            }
            e.solo.reset();
        }
        if (e.body) {
            BodyEntry& b = *e.body;
            b.children.erase(std::remove(b.children.begin(), b.children.end(), &e), b.children.end());
            if (b.compound && e.shape) b.compound->removeChildShape(e.shape.get());
            if (b.body && b.body->getCollisionShape() == e.shape.get()) {
                // The body used this shape directly; it must not keep it past this point.
                if (b.body->getBroadphaseHandle())
                    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                              &dispatcher);
                b.body->setCollisionShape(b.compound.get());
                b.direct = false;
            }
            b.rebuild = true;
            if (b.body) b.body->activate(true);
        }
        e.body = nullptr;
        e.child = -1;
        e.placed = false;
        dirty = true;
    }

    void Place(ColliderEntry& e) {
        e.placed = true;
        if (!e.shape) return;
        const Collider& c = *e.collider;
        if (e.attached && !e.trigger) {
            BodyEntry* b = static_cast<BodyEntry*>(e.attached->m_Entry);
            e.body = b;
            b->children.push_back(&e);
            b->rebuild = true;
            return;
        }
        e.solo = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *e.solo;
        o.setCollisionShape(e.shape.get());
        o.setWorldTransform(ShapePose(e));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        o.setUserPointer(&e);
        o.setUserIndex(kTagSolo);
        o.setFriction(c.friction);
        o.setRestitution(c.bounciness);
        int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        flags |= e.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(flags);
        const int group = e.trigger ? (e.attached ? kBodyTrigger : kStaticTrigger) : kStatic;
        world.addCollisionObject(&o, group, e.attached ? kMaskAll : kMaskStatic);
        // Scenery sleeps so resting bodies cost nothing; carried triggers stay awake to keep meeting.
        o.forceActivationState(e.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }

    void DropPairs(uint64_t serial) {
        const auto has = [&](const PairRecord& p) { return p.a == serial || p.b == serial; };
        std::erase_if(pairs, has);
        std::erase_if(yesNo, has);
        std::erase_if(yesNoLast, has);
    }

    // ---- pair policy ----

    // Bullet's narrow phase builds full contact points for every pair whose boxes overlap. Only the
    // pairs the solver pushes apart need them. A pair the solver leaves alone (a trigger, or solid
    // kinematic or static colliders meeting) matters only if a component on either side listens for
    // its kind of event; a trigger then needs a yes/no answer, not contact points.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        if (!trigger && (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject())) {
            btCollisionDispatcher::defaultNearCallback(pair, d, info);
            return;
        }
        const uint8_t want = trigger ? Component::kHearsTriggers : Component::kHearsCollisions;
        if (!((Heard(o0) | Heard(o1)) & want)) {
            ForgetPoints(pair);
            return;
        }
        if (trigger && g_World && g_World->m->TriggerTouch(pair, o0, o1, d)) return;
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    static void ForgetPoints(btBroadphasePair& pair) {
        if (!pair.m_algorithm) return;
        btManifoldArray manifolds;
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }

    struct Piece {
        const btConvexShape* shape;
        btTransform pose;
        ColliderEntry* entry;
    };

    // The convex pieces of a Bullet object with their colliders; false when one is not convex.
    static bool Pieces(const btCollisionObject* o, std::vector<Piece>& out) {
        if (o->getUserIndex() == kTagSolo) {
            const btCollisionShape* s = o->getCollisionShape();
            if (!s->isConvex()) return false;
            out.push_back({static_cast<const btConvexShape*>(s), o->getWorldTransform(),
                           static_cast<ColliderEntry*>(o->getUserPointer())});
            return true;
        }
        if (o->getUserIndex() != kTagBody) return false;
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        const btCollisionShape* s = o->getCollisionShape();
        if (s->isConvex()) {
            if (b->children.empty()) return false;
            out.push_back({static_cast<const btConvexShape*>(s), o->getWorldTransform(), b->children.front()});
            return true;
        }
        if (!s->isCompound()) return false;
        const auto* compound = static_cast<const btCompoundShape*>(s);
        if (compound->getNumChildShapes() != static_cast<int>(b->children.size())) return false;
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* c = compound->getChildShape(i);
            if (!c->isConvex()) return false;
            out.push_back({static_cast<const btConvexShape*>(c), o->getWorldTransform() * compound->getChildTransform(i),
                           b->children[static_cast<size_t>(i)]});
        }
        return true;
    }

    static bool Belongs(const ColliderEntry* e, const btCollisionObject* o) {
        return e->solo.get() == o || (e->body && e->body->body.get() == o);
    }

    std::vector<Piece> pieces0, pieces1;

    // A trigger pair: which collider pairs touch, as a yes/no. False leaves the pair to Bullet.
    bool TriggerTouch(btBroadphasePair& pair, const btCollisionObject* o0, const btCollisionObject* o1,
                      btCollisionDispatcher& d) {
        pieces0.clear();
        pieces1.clear();
        if (!Pieces(o0, pieces0) || !Pieces(o1, pieces1)) return false;
        ForgetPoints(pair);
        if (!d.needsCollision(o0, o1)) {
            // Both asleep: Bullet would keep their old points, so they keep touching as they did.
            for (const PairHit& h : yesNoLast)
                if ((Belongs(h.ca, o0) && Belongs(h.cb, o1)) || (Belongs(h.ca, o1) && Belongs(h.cb, o0)))
                    yesNo.push_back(h);
            return true;
        }
        for (const Piece& a : pieces0) {
            btVector3 alo, ahi;
            a.shape->getAabb(a.pose, alo, ahi);
            const btVector3 pad(kTouch, kTouch, kTouch);
            alo -= pad;
            ahi += pad;
            for (const Piece& b : pieces1) {
                if (a.entry == b.entry) continue;
                btVector3 blo, bhi;
                b.shape->getAabb(b.pose, blo, bhi);
                if (!TestAabbAgainstAabb2(alo, ahi, blo, bhi)) continue;
                if (ConvexTouch(a.shape, a.pose, b.shape, b.pose, kTouch)) yesNo.push_back(MakeHit(a.entry, b.entry, nullptr));
            }
        }
        return true;
    }

    // ---- bodies ----

    btCollisionShape* BodyShape(BodyEntry& b) {
        return b.direct ? b.children.front()->shape.get() : static_cast<btCollisionShape*>(b.compound.get());
    }

    void RebuildCompound(BodyEntry& b) {
        if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i) b.compound->removeChildShapeByIndex(i);

        const btTransform objInv = ObjectPose(b.rb->transform()).inverse();
        std::vector<btTransform> rel;
        rel.reserve(b.children.size());
        Vector3 com(0.0f);
        float volume = 0.0f;
        for (ColliderEntry* e : b.children) {
            rel.push_back(objInv * ShapePose(*e));
            const float w = std::max(e->collider->ScaledVolume(e->scale), 1e-9f);
            com += Gl(rel.back().getOrigin()) * w;
            volume += w;
        }
        b.direct = b.children.size() == 1;
        if (b.direct) {
            b.offset = rel[0];
            b.children[0]->local = btTransform::getIdentity();
            b.children[0]->child = 0;
        } else {
            // Centre of mass: the colliders' centres weighted by volume.
            b.offset = btTransform(btQuaternion::getIdentity(), volume > 0.0f ? Bt(com / volume) : btVector3(0, 0, 0));
            const btTransform inv = b.offset.inverse();
            for (size_t i = 0; i < b.children.size(); ++i) {
                ColliderEntry& e = *b.children[i];
                e.local = inv * rel[i];
                e.child = static_cast<int>(i);
                b.compound->addChildShape(e.local, e.shape.get());
            }
        }
        b.rebuild = false;
        if (!b.body) return;
        const bool inWorld = b.body->getBroadphaseHandle() != nullptr;
        if (inWorld) {
            // Old contacts name compound children by index; let Bullet find them afresh.
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
        }
        b.body->setCollisionShape(BodyShape(b));
        ApplyMass(b);
        const btTransform frame = BodyFrame(b, ObjectPose(b.rb->transform()));
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        ApplySurface(b);
        if (inWorld) world.updateSingleAabb(b.body.get());
        b.body->activate(true);
    }

    void ApplySurface(BodyEntry& b) {
        if (b.children.empty()) return;
        const Collider& first = *b.children.front()->collider;
        b.body->setFriction(first.friction);
        b.body->setRestitution(first.bounciness);
    }

    void ApplyMass(BodyEntry& b) {
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (!b.children.empty()) BodyShape(b)->calculateLocalInertia(b.mass, inertia);
            body.setMassProps(b.mass, inertia);
        }
        body.updateInertiaTensor();
        // Fast small props would pass through walls in one step; sweep them.
        float smallest = 0.0f;
        if (!b.children.empty()) {
            btVector3 lo, hi;
            BodyShape(b)->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 ext = (hi - lo) * 0.5f;
            smallest = std::min({ext.x(), ext.y(), ext.z()});
        }
        if (!b.kinematic && smallest > 0.0f) {
            body.setCcdMotionThreshold(smallest * 0.5f);
            body.setCcdSweptSphereRadius(smallest * 0.4f);
        } else {
            body.setCcdMotionThreshold(0);
        }
    }

    void ApplySettings(BodyEntry& b) {
        Rigidbody& rb = *b.rb;
        const float mass = std::max(rb.mass, 1e-4f);
        const bool kinematic = rb.isKinematic;
        const bool flip = !b.created || kinematic != b.kinematic;
        const bool massChanged = mass != b.mass;
        if (b.created && !flip && !massChanged && rb.useGravity == b.useGravity && rb.constraints == b.constraints &&
            rb.drag == b.drag && rb.angularDrag == b.angularDrag)
            return;

        if (!b.body) {
            if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, 0);
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(&b);
            b.body->setUserIndex(kTagBody);
            b.body->setSleepingThresholds(0.15f, 0.2f);
        }
        btRigidBody& body = *b.body;
        if (flip && body.getBroadphaseHandle()) {
            WakeTouching(&body);
            world.removeRigidBody(&body);
        }
        b.kinematic = kinematic;
        b.mass = mass;
        b.useGravity = rb.useGravity;
        b.constraints = rb.constraints;
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;

        if (flip) {
            int flags = body.getCollisionFlags();
            flags = kinematic ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                              : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setCollisionFlags(flags);
        }
        if (b.rebuild) RebuildCompound(b);
        ApplyMass(b);

        const auto freeze = [&](RigidbodyConstraints f) { return HasFlag(rb.constraints, f) ? 0.0f : 1.0f; };
        const btVector3 lin(freeze(RigidbodyConstraints::FreezePositionX),
                            freeze(RigidbodyConstraints::FreezePositionY),
                            freeze(RigidbodyConstraints::FreezePositionZ));
        const btVector3 ang(freeze(RigidbodyConstraints::FreezeRotationX),
                            freeze(RigidbodyConstraints::FreezeRotationY),
                            freeze(RigidbodyConstraints::FreezeRotationZ));
        body.setLinearFactor(lin);
        body.setAngularFactor(ang);
        body.setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)), 1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));

        const btVector3 g = Bt(Physics::gravity());
        if (!kinematic && rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(g);
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }

        if (flip) {
            const btTransform frame = BodyFrame(b, ObjectPose(rb.transform()));
            body.setWorldTransform(frame);
            body.setInterpolationWorldTransform(frame);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
            body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            world.addRigidBody(&body, kBody, kMaskAll);
            body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            body.setDeactivationTime(0);
            b.version = rb.transform().Version();
        } else {
            body.setLinearVelocity(body.getLinearVelocity() * lin);
            body.setAngularVelocity(body.getAngularVelocity() * ang);
            body.activate(true);
        }
        if (!b.created) {
            b.created = true;
            if (rb.m_SleepRequest < 0 && !kinematic) body.forceActivationState(ISLAND_SLEEPING);
            rb.m_SleepRequest = 0;
        }
        ApplyPendingVelocity(b);
    }

    void ApplyPendingVelocity(BodyEntry& b) {
        Rigidbody& rb = *b.rb;
        if (!b.body || (!rb.m_VelocitySet && !rb.m_AngularVelocitySet)) return;
        if (!b.kinematic) {
            if (rb.m_VelocitySet) b.body->setLinearVelocity(Bt(rb.m_Velocity) * b.body->getLinearFactor());
            if (rb.m_AngularVelocitySet)
                b.body->setAngularVelocity(Bt(rb.m_AngularVelocity) * b.body->getAngularFactor());
            b.body->activate(true);
        }
        rb.m_VelocitySet = false;
        rb.m_AngularVelocitySet = false;
    }

    void ApplyForces(BodyEntry& b, float dt) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        const bool any = rb.m_Force != Vector3(0.0f) || rb.m_Torque != Vector3(0.0f) || rb.m_Impulse != Vector3(0.0f) ||
                         rb.m_AngularImpulse != Vector3(0.0f) || rb.m_AngularVelocityChange != Vector3(0.0f) ||
                         rb.m_AngularAcceleration != Vector3(0.0f);
        if (any && !b.kinematic) {
            body.activate(true);
            body.applyCentralForce(Bt(rb.m_Force));
            body.applyTorque(Bt(rb.m_Torque));
            body.applyCentralImpulse(Bt(rb.m_Impulse));
            body.applyTorqueImpulse(Bt(rb.m_AngularImpulse));
            const btVector3 dw =
                Bt(rb.m_AngularVelocityChange + rb.m_AngularAcceleration * dt) * body.getAngularFactor();
            body.setAngularVelocity(body.getAngularVelocity() + dw);
        }
        rb.m_Force = rb.m_Torque = rb.m_Impulse = rb.m_AngularImpulse = Vector3(0.0f);
        rb.m_AngularVelocityChange = rb.m_AngularAcceleration = Vector3(0.0f);
    }

    void SyncBody(BodyEntry& b, bool stepping, float dt) {
        Rigidbody& rb = *b.rb;
        ApplySettings(b);
        if (b.rebuild) RebuildCompound(b);
        btRigidBody& body = *b.body;
        Transform& t = rb.transform();

        if (stepping && (rb.m_HasMovePosition || rb.m_HasMoveRotation)) {
            const Vector3 p = rb.m_HasMovePosition ? rb.m_MovePosition : t.position();
            const Quaternion q = rb.m_HasMoveRotation ? rb.m_MoveRotation : t.rotation();
            rb.m_HasMovePosition = rb.m_HasMoveRotation = false;
            const btTransform frame = BodyFrame(b, btTransform(Bt(q), Bt(p)));
            body.setWorldTransform(frame);
            if (b.kinematic) {
                // The body sweeps there during the step; the transform follows after it.
                b.writeTarget = true;
                b.targetPosition = p;
                b.targetRotation = q;
            } else {
                body.setInterpolationWorldTransform(frame);
                body.activate(true);
                t.SetPositionAndRotation(p, q);
                b.version = t.Version();
            }
            world.updateSingleAabb(&body);
        } else if (t.Version() != b.version) {
            const btTransform frame = BodyFrame(b, ObjectPose(t));
            body.setWorldTransform(frame);
            if (!b.kinematic) {
                body.setInterpolationWorldTransform(frame);
                body.activate(true);
            }
            world.updateSingleAabb(&body);
            b.version = t.Version();
        }
        if (stepping) {
            ApplyForces(b, dt);
            if (rb.m_SleepRequest > 0) body.activate(true);
            if (rb.m_SleepRequest < 0 && !b.kinematic) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
                body.forceActivationState(ISLAND_SLEEPING);
            }
            rb.m_SleepRequest = 0;
            b.preLinear = body.getLinearVelocity();
            b.preAngular = body.getAngularVelocity();
        }
    }

    void SyncCollider(ColliderEntry& e) {
        Collider& c = *e.collider;
        Transform& t = c.transform();
        const uint64_t v = t.Version();
        const bool moved = v != e.version;
        // A move may be a new parent, and so a new owner.
        if (moved || resolveAll || e.resolve) {
            Rigidbody* rb = FindAttached(c);
            if (rb != e.attached) {
                if (e.placed) Unplace(e);
                e.attached = rb;
            }
            e.resolve = false;
        }
        const bool trigger = c.isTrigger;
        if (e.built && trigger != e.trigger) {
            // A collider that turns into a trigger (or back) starts its pairs afresh.
            if (e.placed) Unplace(e);
            DropPairs(e.serial);
            e.serial = nextSerial++;
        }
        e.trigger = trigger;
        const Collider::ShapeKey key = c.Key();
        const Vector3 scale = (moved || !e.built) ? t.lossyScale() : e.scale;
        const bool convex = e.attached && !trigger;
        if (!e.built || !(key == e.key) || scale != e.scale || convex != e.convex) {
            if (e.placed) Unplace(e);
            e.shape.reset(c.CreateShape(scale, convex));
            e.key = key;
            e.scale = scale;
            e.convex = convex;
            e.built = true;
        }
        if (!e.placed)
            Place(e);
        else if (moved)
            UpdatePose(e);
        e.version = v;
    }

    void UpdatePose(ColliderEntry& e) {
        if (e.solo) {
            const btTransform pose = ShapePose(e);
            if (Near(pose, e.solo->getWorldTransform())) return;
            e.solo->setWorldTransform(pose);
            world.updateSingleAabb(e.solo.get());
            if (!e.attached) WakeTouching(e.solo.get());
        } else if (e.body && e.child >= 0 && !e.body->rebuild) {
            BodyEntry& b = *e.body;
            const btTransform objInv = ObjectPose(b.rb->transform()).inverse();
            const btTransform local = b.offset.inverse() * objInv * ShapePose(e);
            if (Near(local, e.local)) return;
            if (b.direct) {
                // The one collider moved on its object: the body frame moves with it.
                b.rebuild = true;
                return;
            }
            e.local = local;
            b.compound->updateChildTransform(e.child, local, true);
            if (b.body) {
                if (b.body->getBroadphaseHandle()) world.updateSingleAabb(b.body.get());
                b.body->activate(true);
            }
        }
    }

    void Sync(bool stepping, float dt = 0.0f) {
        const Vector3 g = Physics::gravity();
        if (g != gravity) {
            gravity = g;
            world.setGravity(Bt(g));
            for (auto& b : bodies)
                if (b->body && !b->kinematic && b->useGravity) b->body->setGravity(Bt(g));
        }
        for (size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
        resolveAll = false;
        for (size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i], stepping, dt);
        dirty = false;
    }

    // ---- after the step ----

    void WriteBack() {
        for (auto& bp : bodies) {
            BodyEntry& b = *bp;
            if (!b.body) continue;
            Transform& t = b.rb->transform();
            if (b.kinematic) {
                if (!b.writeTarget) continue;
                b.writeTarget = false;
                t.SetPositionAndRotation(b.targetPosition, b.targetRotation);
            } else {
                const bool awake = b.body->isActive();
                if (!awake && !b.wasAwake) continue;
                b.wasAwake = awake;
                Vector3 p;
                Quaternion q;
                ObjectFromBody(b, p, q);
                t.SetPositionAndRotation(p, q);
            }
            // Our own write moves the children too; that is no change to push back next step.
            b.version = t.Version();
            for (ColliderEntry* c : b.children) c->version = c->collider->transform().Version();
        }
    }

    // Bullet keeps contact points from earlier steps and only drops them once they drift apart. Pairs
    // the solver never pushes apart (triggers, kinematic against kinematic or static) pass through each
    // other, so old points would linger; such pairs start each step afresh. Sleeping pairs are not
    // looked at again by Bullet and keep theirs.
    void ForgetUnsolvedContacts() {
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            if (m->getNumContacts() == 0 || (!o0->isActive() && !o1->isActive())) continue;
            const bool solved = o0->hasContactResponse() && o1->hasContactResponse() &&
                                (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject());
            if (!solved) m->clearManifold();
        }
    }

    void FindTouching(std::vector<PairRecord>& out, std::vector<PairHit>& hits) {
        hits.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int np = m->getNumContacts();
            if (np == 0) continue;
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            const bool single = o0->getUserIndex() != kTagBody && o1->getUserIndex() != kTagBody;
            const ColliderEntry* last0 = nullptr;
            const ColliderEntry* last1 = nullptr;
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouch) continue;
                ColliderEntry* c0 = ColliderAt(o0, pt.m_index0);
                ColliderEntry* c1 = ColliderAt(o1, pt.m_index1);
                if (!c0 || !c1 || c0 == c1 || (c0 == last0 && c1 == last1)) continue;
                last0 = c0;
                last1 = c1;
                hits.push_back(MakeHit(c0, c1, m));
                if (single) break;
            }
        }
        hits.insert(hits.end(), yesNo.begin(), yesNo.end());
        std::sort(hits.begin(), hits.end());
        out.clear();
        for (const PairHit& h : hits)
            if (out.empty() || !out.back().SameKey(h)) out.push_back(h);
    }

    struct Side {
        Ref<Collider> self;
        Ref<GameObject> bodyObject;  // the Rigidbody's object when it is not the collider's own
        Collision collision;
    };
    struct Event {
        bool enter = false;
        bool trigger = false;
        uint64_t serialA = 0, serialB = 0;
        Side a, b;
    };

    static Vector3 PointVelocity(const ColliderEntry& e, const btVector3& at) {
        if (!e.attached || !e.attached->m_Entry) return Vector3(0.0f);
        const BodyEntry& b = *static_cast<BodyEntry*>(e.attached->m_Entry);
        if (!b.body) return Vector3(0.0f);
        const btVector3 r = at - b.body->getCenterOfMassPosition();
        // Kinematic velocity comes from this step's move; a dynamic body's from before the solver.
        if (b.kinematic) return Gl(b.body->getVelocityInLocalPoint(r));
        return Gl(b.preLinear + b.preAngular.cross(r));
    }

    static void FillSide(Side& s, ColliderEntry& self, ColliderEntry& other) {
        s.self = self.collider;
        if (self.attached && &self.attached->gameObject() != &self.collider->gameObject())
            s.bodyObject = &self.attached->gameObject();
        Collision& c = s.collision;
        c.collider = other.collider;
        c.gameObject = &other.collider->gameObject();
        c.rigidbody = other.attached;
        c.transform = other.attached ? &other.attached->transform() : &other.collider->transform();
        c.thisCollider = self.collider;
    }

    void AddContacts(Event& ev, const std::vector<PairHit>& hits, const PairRecord& p) {
        auto first = std::lower_bound(hits.begin(), hits.end(), p);
        Vector3 relSum(0.0f);
        int count = 0;
        const btPersistentManifold* lastManifold = nullptr;
        for (auto it = first; it != hits.end() && it->SameKey(p); ++it) {
            if (it->manifold == lastManifold) continue;
            lastManifold = it->manifold;
            const btPersistentManifold* m = it->manifold;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouch) continue;
                ColliderEntry* c0 = ColliderAt(m->getBody0(), pt.m_index0);
                ColliderEntry* c1 = ColliderAt(m->getBody1(), pt.m_index1);
                const bool aIs0 = c0 == p.ca && c1 == p.cb;
                const bool aIs1 = c1 == p.ca && c0 == p.cb;
                if (!aIs0 && !aIs1) continue;
                // Bullet's normal points from body 1 to body 0.
                const Vector3 nA = Gl(pt.m_normalWorldOnB) * (aIs0 ? 1.0f : -1.0f);
                const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
                ContactPoint cpA{Gl(mid), nA, pt.getDistance(), p.ca->collider, p.cb->collider};
                ContactPoint cpB{Gl(mid), -nA, pt.getDistance(), p.cb->collider, p.ca->collider};
                ev.a.collision.contacts.push_back(cpA);
                ev.b.collision.contacts.push_back(cpB);
                ev.a.collision.impulse += nA * pt.getAppliedImpulse();
                relSum += PointVelocity(*p.ca, mid) - PointVelocity(*p.cb, mid);
                ++count;
            }
        }
        ev.b.collision.impulse = -ev.a.collision.impulse;
        if (count > 0) relSum /= static_cast<float>(count);
        ev.a.collision.relativeVelocity = relSum;
        ev.b.collision.relativeVelocity = -relSum;
    }

    Event MakeEvent(const PairRecord& p, bool enter) {
        Event ev;
        ev.enter = enter;
        ev.trigger = p.ca->trigger || p.cb->trigger;
        ev.serialA = p.a;
        ev.serialB = p.b;
        FillSide(ev.a, *p.ca, *p.cb);
        FillSide(ev.b, *p.cb, *p.ca);
        return ev;
    }

    static bool StillPaired(const Event& ev) {
        const Collider* a = ev.a.self.Get();
        const Collider* b = ev.b.self.Get();
        if (!a || !b || !a->m_Entry || !b->m_Entry) return false;
        if (EntryOf(*a)->serial != ev.serialA || EntryOf(*b)->serial != ev.serialB) return false;
        return !a->IsPendingDestroy() && !b->IsPendingDestroy() && !a->gameObject().IsPendingDestroy() &&
               !b->gameObject().IsPendingDestroy();
    }

    static void Tell(const Event& ev, const Side& self, const Side& other, GameObject& go) {
        if (!go.activeInHierarchy() || go.IsPendingDestroy()) return;
        std::vector<Ref<Component>> receivers;
        receivers.reserve(go.Components().size());
        for (auto& c : go.Components()) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            if (!StillPaired(ev)) return;
            Component* c = r.Get();
            if (!c || c->IsPendingDestroy() || !go.activeInHierarchy()) continue;
            if (ev.trigger) {
                Collider& o = *other.self.Get();
                if (ev.enter)
                    c->OnTriggerEnter(o);
                else
                    c->OnTriggerExit(o);
            } else {
                if (ev.enter)
                    c->OnCollisionEnter(self.collision);
                else
                    c->OnCollisionExit(self.collision);
            }
        }
    }

    static void Deliver(const Event& ev) {
        const Side* sides[2] = {&ev.a, &ev.b};
        for (int i = 0; i < 2; ++i) {
            const Side& self = *sides[i];
            const Side& other = *sides[1 - i];
            if (!StillPaired(ev)) return;
            Tell(ev, self, other, self.self->gameObject());
            if (GameObject* bo = self.bodyObject.Get()) {
                if (!StillPaired(ev)) return;
                Tell(ev, self, other, *bo);
            }
        }
    }

    void CollectAndDeliver() {
        std::vector<PairRecord> current;
        std::vector<PairHit> hits;
        FindTouching(current, hits);

        std::vector<Event> exits, enters;
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < current.size()) {
            if (j == current.size() || (i < pairs.size() && pairs[i] < current[j])) {
                exits.push_back(MakeEvent(pairs[i], false));
                ++i;
            } else if (i == pairs.size() || current[j] < pairs[i]) {
                Event ev = MakeEvent(current[j], true);
                if (!ev.trigger) AddContacts(ev, hits, current[j]);
                enters.push_back(std::move(ev));
                ++j;
            } else {
                ++i;
                ++j;
            }
        }
        pairs = std::move(current);
        for (const Event& ev : exits) Deliver(ev);
        for (const Event& ev : enters) Deliver(ev);
    }

    // ---- queries ----

    // Bullet's own rayTest runs the exact test on every object whose box the ray crosses, however far
    // beyond the first hit. Here the broadphase only gathers candidates; they are tested nearest box
    // first, and the search stops once the next box starts beyond the hit found.
    struct Candidates : btBroadphaseRayCallback {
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

    std::vector<std::pair<btScalar, btCollisionObject*>> rayOrder;

    void RayTestNearestFirst(const btVector3& from, const btVector3& to, RayCallback& cb) {
        Candidates gather(from, to);
        gather.found.reserve(32);
        broadphase.rayTest(from, to, gather);
        rayOrder.clear();
        for (const btBroadphaseProxy* proxy : gather.found) {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!cb.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) continue;
            btScalar enter = 1;
            btVector3 normal;
            if (!btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, enter, normal)) continue;
            rayOrder.emplace_back(enter, o);
        }
        std::sort(rayOrder.begin(), rayOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
        for (const auto& [enter, o] : rayOrder) {
            if (enter > cb.m_closestHitFraction) break;
            if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
                RayTestBox(from, to, o, cb);
            else
                btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
    }

    // A box is exactly Bullet's slab test in the box's own frame, several times cheaper than the
    // general convex cast; it also finds the true surface rather than one within the cast's tolerance.
    static void RayTestBox(const btVector3& from, const btVector3& to, const btCollisionObject* o, RayCallback& cb) {
        const auto* box = static_cast<const btBoxShape*>(o->getCollisionShape());
        const btTransform inv = o->getWorldTransform().inverse();
        const btVector3 half = box->getHalfExtentsWithMargin();
        btScalar fraction = cb.m_closestHitFraction;
        btVector3 normal;
        if (!btRayAabb(inv * from, inv * to, -half, half, fraction, normal)) return;
        // btRayAabb gives the normal of the face entered pointing into the box; ours faces the ray.
        btCollisionWorld::LocalRayResult r(o, nullptr, o->getWorldTransform().getBasis() * -normal, fraction);
        cb.addSingleResult(r, true);
    }

    // ---- removal ----

    void RemoveCollider(ColliderEntry& e) {
        Unplace(e);
        DropPairs(e.serial);
        e.collider->m_Entry = nullptr;
        const size_t idx = e.index;
        colliders[idx].swap(colliders.back());
        colliders[idx]->index = idx;
        colliders.pop_back();
        dirty = true;
    }

    void RemoveBody(BodyEntry& b) {
        Rigidbody& rb = *b.rb;
        if (b.body) {
            rb.m_Velocity = Gl(b.body->getLinearVelocity());
            rb.m_AngularVelocity = Gl(b.body->getAngularVelocity());
            if (b.body->getBroadphaseHandle()) {
                WakeTouching(b.body.get());
                world.removeRigidBody(b.body.get());
            }
        }
        for (ColliderEntry* c : b.children) {
            c->body = nullptr;
            c->child = -1;
            c->placed = false;
        }
        b.children.clear();
        // Triggers it carried and its solid colliders find their new owner (or become scenery) next sync.
        for (auto& c : colliders)
            if (c->attached == &rb) {
                if (c->placed) Unplace(*c);
                c->attached = nullptr;
                c->resolve = true;
            }
        rb.m_Entry = nullptr;
        const size_t idx = b.index;
        bodies[idx].swap(bodies.back());
        bodies[idx]->index = idx;
        bodies.pop_back();
        resolveAll = true;
        dirty = true;
    }

    void Clear() {
        for (auto& c : colliders) {
            if (c->solo && c->solo->getBroadphaseHandle()) world.removeCollisionObject(c->solo.get());
            c->collider->m_Entry = nullptr;
        }
        for (auto& b : bodies) {
            if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
            b->rb->m_Entry = nullptr;
        }
        bodies.clear();
        colliders.clear();
        pairs.clear();
        yesNo.clear();
        yesNoLast.clear();
    }
};

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {
    assert(!g_World && "one physics world at a time");
    g_World = this;
    // Components enabled before the world existed join it now.
    if (Engine::Exists()) {
        for (Component* c : Engine::Get().Components()) {
            if (!c || c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(c))
                Add(*rb);
            else if (auto* col = dynamic_cast<Collider*>(c))
                Add(*col);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    m->Clear();
    if (g_World == this) g_World = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_World;
}

void PhysicsWorld::OnSceneUnloaded(Scene&) {}

void PhysicsWorld::OnFixedStep(float dt) {
    m->Sync(true, dt);
    m->ForgetUnsolvedContacts();
    m->yesNoLast.swap(m->yesNo);
    m->yesNo.clear();
    m->world.stepSimulation(dt, 0, dt);
    m->WriteBack();
    m->CollectAndDeliver();
}

void PhysicsWorld::SyncTransforms() {
    m->Sync(false);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.0f) || !std::isfinite(len)) return false;
    if (m->dirty) m->Sync(false);
    const Vector3 dir = direction / len;
    const float dist = std::min(maxDistance, kRayLimit);
    const btVector3 from = Bt(origin), to = Bt(origin + dir * dist);
    RayCallback cb(from, to, QueryFilter{layerMask, triggers == QueryTriggerInteraction::Collide});
    m->RayTestNearestFirst(from, to, cb);
    if (!cb.hasHit() || !cb.entry) return false;
    ColliderEntry& e = *cb.entry;
    hit.point = Gl(cb.m_hitPointWorld);
    hit.normal = glm::normalize(Gl(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * dist;
    hit.collider = e.collider;
    hit.rigidbody = e.attached;
    hit.gameObject = &e.collider->gameObject();
    hit.transform = e.attached ? &e.attached->transform() : &e.collider->transform();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!(radius >= 0.0f)) return {};
    if (m->dirty) m->Sync(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    OverlapCallback cb(&probe, QueryFilter{layerMask, triggers == QueryTriggerInteraction::Collide});
    m->world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderEntry* e : cb.found) out.push_back(e->collider);
    return out;
}

void PhysicsWorld::Add(Collider& c) {
    if (c.m_Entry) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->serial = m->nextSerial++;
    e->index = m->colliders.size();
    c.m_Entry = e.get();
    m->colliders.push_back(std::move(e));
    m->dirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
    if (ColliderEntry* e = Impl::EntryOf(c)) m->RemoveCollider(*e);
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.m_Entry) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->index = m->bodies.size();
    rb.m_Entry = b.get();
    m->bodies.push_back(std::move(b));
    m->resolveAll = true;
    m->dirty = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    if (rb.m_Entry) m->RemoveBody(*static_cast<BodyEntry*>(rb.m_Entry));
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (BodyEntry* b = Impl::BodyOf(rb)) {
        b->body->activate(true);
        rb.m_SleepRequest = 0;
    }
}

void PhysicsWorld::Sleep(Rigidbody& rb) {
    BodyEntry* b = Impl::BodyOf(rb);
    if (!b || b->kinematic) return;
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    b->body->forceActivationState(ISLAND_SLEEPING);
    rb.m_SleepRequest = 0;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    const BodyEntry* b = Impl::BodyOf(rb);
    return b && !b->kinematic && !b->body->isActive();
}

void PhysicsWorld::ApplyVelocity(Rigidbody& rb) {
    if (BodyEntry* b = Impl::BodyOf(rb)) m->ApplyPendingVelocity(*b);
}

Vector3 PhysicsWorld::ReadVelocity(const Rigidbody& rb) const {
    const BodyEntry* b = Impl::BodyOf(rb);
    return b && !rb.m_VelocitySet ? Gl(b->body->getLinearVelocity()) : rb.m_Velocity;
}

Vector3 PhysicsWorld::ReadAngularVelocity(const Rigidbody& rb) const {
    const BodyEntry* b = Impl::BodyOf(rb);
    return b && !rb.m_AngularVelocitySet ? Gl(b->body->getAngularVelocity()) : rb.m_AngularVelocity;
}

bool PhysicsWorld::ReadPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const {
    const BodyEntry* b = Impl::BodyOf(rb);
    if (!b) return false;
    m->ObjectFromBody(*b, position, rotation);
    return true;
}

bool PhysicsWorld::ReadCenterOfMass(const Rigidbody& rb, Vector3& com) const {
    const BodyEntry* b = Impl::BodyOf(rb);
    if (!b) return false;
    com = Gl(b->body->getCenterOfMassPosition());
    return true;
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(m->colliders.size());
}
int PhysicsWorld::BodyCount() const {
    return static_cast<int>(m->bodies.size());
}
int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (auto& b : m->bodies)
        if (b->body && !b->kinematic && b->body->isActive()) ++n;
    return n;
}
int PhysicsWorld::TouchingPairCount() const {
    return static_cast<int>(m->pairs.size());
}

}  // namespace engine
