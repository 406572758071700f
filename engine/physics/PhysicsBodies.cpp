/*
 * Keeps Bullet's collision objects in step with the engine's colliders and rigid bodies. Colliders
 * and Rigidbodies are tied to entry records through m_Entry, and the entries own the Bullet
 * objects, so an object must leave the world before its entry is freed. Sync works through the
 * queued colliders first, attaching, shaping and placing them, and then the bodies, which rebuild
 * their shape from the children just placed. WriteBack copies the stepped poses to the transforms
 * and records their versions, so the next Sync does not take that write for a move from outside.
 */
#include "engine/physics/PhysicsBodies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/Physics.h"

namespace engine::detail {

namespace {

// Far below any level: a body falling past this height meets nothing ever again.
constexpr float kFallLimit = -100.0f;

// Equal within a distance of 0.00001 (the squared length is compared with 1e-10) and a tiny turn.
// The inner abs is there because q and -q are the same rotation, with a dot product of -1.
bool Near(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::abs(std::abs(qa.dot(qb)) - 1.0f) < 1e-7f;
}

}  // namespace

PhysicsBodies::PhysicsBodies(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher,
                             ContactDelivery& contacts)
    : m_World(world), m_Dispatcher(dispatcher), m_Contacts(contacts) {}

PhysicsBodies::~PhysicsBodies() {
    Clear();
}

void PhysicsBodies::Add(Collider& c) {
    if (c.m_Entry) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    // The serial names the collider in the contact records. The index cannot do that, since
    // removing another collider may change it.
    e->serial = m_NextSerial++;
    e->index = m_Colliders.size();
    c.m_Entry = e.get();
    StartWatching(*e);
    Queue(*e);
    m_Colliders.push_back(std::move(e));
    m_Dirty = true;
}

void PhysicsBodies::Remove(Collider& c) {
    if (auto* e = static_cast<ColliderEntry*>(c.m_Entry)) RemoveCollider(*e);
}

void PhysicsBodies::Touch(Collider& c) {
    if (auto* e = static_cast<ColliderEntry*>(c.m_Entry)) Queue(*e);
}

void PhysicsBodies::Queue(ColliderEntry& e) {
    // The flag keeps an entry in the queue at most once, and RemoveCollider relies on it to know
    // whether there is a pointer to erase.
    if (e.queued) return;
    e.queued = true;
    m_Queue.push_back(&e);
}

void PhysicsBodies::StartWatching(ColliderEntry& e) {
    Transform& t = e.collider->transform();
    // One Watch serves all colliders on the same transform. It is held by pointer, so the address
    // given to the transform stays good when the map grows.
    std::unique_ptr<Watch>& w = m_Watches[&t];
    if (!w) {
        w = std::make_unique<Watch>();
        w->owner = this;
        w->transform = &t;
        t.Watch(w.get());
    }
    w->entries.push_back(&e);
}

void PhysicsBodies::StopWatching(ColliderEntry& e) {
    auto it = m_Watches.find(&e.collider->transform());
    if (it == m_Watches.end()) return;
    std::erase(it->second->entries, &e);
    if (!it->second->entries.empty()) return;
    // The transform must drop its pointer before the erase frees the Watch.
    it->second->transform->Watch(nullptr);
    m_Watches.erase(it);
}

void PhysicsBodies::Add(Rigidbody& rb) {
    if (rb.m_Entry) return;
    auto b = std::make_unique<BodyEntry>();
    b->rb = &rb;
    b->index = m_Bodies.size();
    rb.m_Entry = b.get();
    m_Bodies.push_back(std::move(b));
    // Colliders already known may now belong to this Rigidbody, so the next Sync looks up the
    // owner of each one. The Bullet body itself is made there too, in ApplySettings.
    m_ResolveAll = true;
    m_Dirty = true;
}

void PhysicsBodies::Remove(Rigidbody& rb) {
    if (rb.m_Entry) RemoveBody(*static_cast<BodyEntry*>(rb.m_Entry));
}

BodyEntry* PhysicsBodies::BodyOf(const Rigidbody& rb) {
    auto* b = static_cast<BodyEntry*>(rb.m_Entry);
    // Null until the first Sync has made the Bullet body, even though the entry already exists.
    return b && b->body ? b : nullptr;
}

int PhysicsBodies::AwakeBodyCount() const {
    int n = 0;
    for (auto& b : m_Bodies)
        if (b->body && !b->kinematic && b->body->isActive()) ++n;
    return n;
}

// ---- attachment and placing ----

Rigidbody* PhysicsBodies::FindAttached(const Collider& c) {
    // Starts at the collider's own object and goes up, so the nearest Rigidbody wins. One without
    // an entry or about to be destroyed is passed over, which lets Place use the entry of the
    // result without a check.
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->m_Entry && !rb->IsPendingDestroy()) return rb;
    return nullptr;
}

// Wakes dynamic m_Bodies touching `o`, so nothing hangs in the air when it goes or moves.
void PhysicsBodies::WakeTouching(const btCollisionObject* o) {
    const int n = m_Dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = m_Dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (m->getBody0() == o)
            other = m->getBody1();
        else if (m->getBody1() == o)
            other = m->getBody0();
        if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

// Takes the collider out of the world or out of its body, but keeps its shape and its owner.
// Callers must run it before they replace the shape, because the child is found by the shape's
// pointer.
void PhysicsBodies::Unplace(ColliderEntry& e) {
    m_Contacts.ShapesChanged();
    if (e.solo) {
        if (e.solo->getBroadphaseHandle()) {
            // Has to come before the removal, which drops the contact manifolds that WakeTouching
            // searches. A trigger holds nothing up, so nobody needs waking for it.
            if (!e.trigger) WakeTouching(e.solo.get());
            m_World.removeCollisionObject(e.solo.get());
        }
        e.solo.reset();
    }
    if (e.body) {
        BodyEntry& b = *e.body;
        // Keeps the order of the other children, whose first one sets the body's friction. Their
        // child numbers are out of date from here until RebuildCompound, so UpdatePose leaves them
        // alone while rebuild is set.
        b.children.erase(std::remove(b.children.begin(), b.children.end(), &e), b.children.end());
        if (b.compound && e.shape) b.compound->removeChildShape(e.shape.get());
        if (b.body && b.body->getCollisionShape() == e.shape.get()) {
            // The body used this shape directly; it must not keep it past this point.
            if (b.body->getBroadphaseHandle())
                m_World.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                          &m_Dispatcher);
            // While a collider's shape is used directly the compound has no children, so the body
            // has an empty shape until the rebuild.
            b.body->setCollisionShape(b.compound.get());
            b.direct = false;
        }
        b.rebuild = true;
        if (b.body) b.body->activate(true);
    }
    e.body = nullptr;
    e.child = -1;
    e.placed = false;
    m_Dirty = true;
}

// A solid collider with a Rigidbody becomes a child of that body's shape. Any other gets a
// collision object of its own: fixed scenery, a fixed trigger, or a trigger carried by a
// Rigidbody.
void PhysicsBodies::Place(ColliderEntry& e) {
    m_Contacts.ShapesChanged();
    // Set even when there is no shape, so a collider that yields none, such as an empty mesh, is
    // not placed again until its key, scale or owner changes.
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
    // Tells readers of the user pointer that it is a ColliderEntry; rigid bodies carry kTagBody
    // and a BodyEntry. The two must be set together, as ListeningTable casts by this index.
    o.setUserIndex(kTagSolo);
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    int flags = e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A carried trigger moves with its Rigidbody and so is kinematic, though it is not part of the
    // body's shape.
    flags |= e.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o.setCollisionFlags(flags);
    const int group = e.trigger ? (e.attached ? kBodyTrigger : kStaticTrigger) : kStatic;
    m_World.addCollisionObject(&o, group, e.attached ? kMaskAll : kMaskStatic);
    // Scenery sleeps so resting m_Bodies cost nothing; carried triggers stay awake to keep meeting.
    o.forceActivationState(e.attached ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

// ---- bodies ----

btCollisionShape* PhysicsBodies::BodyShape(BodyEntry& b) {
    return b.direct ? b.children.front()->shape.get() : static_cast<btCollisionShape*>(b.compound.get());
}

// Works out the children's poses relative to the object, picks the body frame, and then refits
// mass, pose and bounds to it. With volumes 1 and 3 at x = 0 and x = 4, the centre of mass is (0 *
// 1 + 4 * 3) / 4 = 3, and the children sit at -3 and +1 in the body frame.
void PhysicsBodies::RebuildCompound(BodyEntry& b) {
    m_Contacts.ShapesChanged();
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (int i = b.compound->getNumChildShapes() - 1; i >= 0; --i) b.compound->removeChildShapeByIndex(i);

    const btTransform objInv = ObjectPose(b.rb->transform()).inverse();
    std::vector<btTransform> rel;
    rel.reserve(b.children.size());
    Vector3 com(0.0f);
    float volume = 0.0f;
    for (ColliderEntry* e : b.children) {
        rel.push_back(objInv * ShapePose(*e));
        // A flat mesh has a box volume of 0. The floor gives it a small weight, so the division
        // below has a sum above zero whenever there are children.
        const float w = std::max(e->collider->ScaledVolume(e->scale), 1e-9f);
        com += Gl(rel.back().getOrigin()) * w;
        volume += w;
    }
    b.direct = b.children.size() == 1;
    if (b.direct) {
        // With one child the body frame is the collider's own frame, rotation included, so its
        // shape can be used without a compound around it.
        b.offset = rel[0];
        b.children[0]->local = btTransform::getIdentity();
        b.children[0]->child = 0;
    } else {
        // Centre of mass: the m_Colliders' centres weighted by volume.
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
        m_World.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &m_Dispatcher);
    }
    b.body->setCollisionShape(BodyShape(b));
    // Needs the new shape in place, since inertia and sweep sizes are measured from it.
    ApplyMass(b);
    // The offset may have changed, so the body's pose is worked out again from the object. With
    // the old pose, WriteBack would shift the object by the difference.
    const btTransform frame = BodyFrame(b, ObjectPose(b.rb->transform()));
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    ApplySurface(b);
    if (inWorld) m_World.updateSingleAabb(b.body.get());
    b.body->activate(true);
}

void PhysicsBodies::ApplySurface(BodyEntry& b) {
    if (b.children.empty()) return;
    // A Bullet body has one friction and one bounciness, so the first child's values stand for all
    // of its colliders.
    const Collider& first = *b.children.front()->collider;
    b.body->setFriction(first.friction());
    b.body->setRestitution(first.bounciness());
}

void PhysicsBodies::ApplyMass(BodyEntry& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (!b.children.empty()) BodyShape(b)->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
    }
    // setMassProps changes the local inertia only; this brings the world-space tensor up to date
    // with it.
    body.updateInertiaTensor();
    // Fast small props would pass through walls in one step; sweep them.
    float smallest = 0.0f;
    if (!b.children.empty()) {
        btVector3 lo, hi;
        BodyShape(b)->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = (hi - lo) * 0.5f;
        // The thinnest side decides. Half extents of 0.1, 0.5 and 0.5 give 0.1, so a step longer
        // than 0.05 is swept, with a sphere of radius 0.04.
        smallest = std::min({ext.x(), ext.y(), ext.z()});
    }
    if (!b.kinematic && smallest > 0.0f) {
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // Bullet does no sweep for a body whose threshold is 0.
        body.setCcdMotionThreshold(0);
    }
}

bool PhysicsBodies::SettingsChanged(const BodyEntry& b) {
    const Rigidbody& rb = *b.rb;
    // Compares the Rigidbody's fields with the copies kept from the last ApplySettings. The mass
    // is clamped here exactly as it is there; otherwise a mass of 0 would differ from the stored
    // 0.0001 at every Sync and the body would never rest.
    return !b.created || rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-4f) != b.mass ||
           rb.useGravity != b.useGravity || rb.constraints != b.constraints || rb.drag != b.drag ||
           rb.angularDrag != b.angularDrag;
}

void PhysicsBodies::ApplySettings(BodyEntry& b) {
    if (!SettingsChanged(b)) return;
    Rigidbody& rb = *b.rb;
    const float mass = std::max(rb.mass, 1e-4f);
    const bool kinematic = rb.isKinematic;
    // True on the first pass and when the body switches to or from kinematic. Either way it has to
    // be added to the world anew.
    const bool flip = !b.created || kinematic != b.kinematic;

    if (!b.body) {
        if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, 0);
        // Mass 0 and an empty compound are only a start: RebuildCompound and ApplyMass put in the
        // real values. There is no motion state, because SyncBody and WriteBack carry the poses.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kTagBody);
        b.body->setSleepingThresholds(0.15f, 0.2f);
    }
    btRigidBody& body = *b.body;
    if (flip) m_Contacts.ShapesChanged();
    // Bullet sorts a body by its flags when it is added, so it leaves the world under the old
    // flags and comes back below under the new ones.
    if (flip && body.getBroadphaseHandle()) {
        WakeTouching(&body);
        m_World.removeRigidBody(&body);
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
    // Bullet multiplies the speed by (1 - damping)^dt, so this damping gives e^(-drag * dt)
    // whatever the step length. A drag of 1 becomes a damping of 0.632 and leaves 0.368 of the
    // speed after one second. Negative drag counts as 0.
    body.setDamping(1.0f - std::exp(-std::max(rb.drag, 0.0f)), 1.0f - std::exp(-std::max(rb.angularDrag, 0.0f)));

    const btVector3 g = Bt(Physics::gravity());
    if (!kinematic && rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(g);
    } else {
        // Without the flag Bullet would hand the world's gravity to the body again when it is
        // added or when the world's gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }

    if (flip) {
        // The body starts from the transform's pose at rest, so a switch to or from kinematic
        // drops the speed it had. A velocity asked for by the caller is applied at the very end
        // and survives this.
        const btTransform frame = BodyFrame(b, ObjectPose(rb.transform()));
        body.setWorldTransform(frame);
        body.setInterpolationWorldTransform(frame);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        m_World.addRigidBody(&body, kBody, kMaskAll);
        // Must follow addRigidBody, because Bullet puts a body with the static flag, which mass 0
        // sets, to sleep as it adds it.
        body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDeactivationTime(0);
        b.version = rb.transform().Version();
    } else {
        // The factors hold back only new pushes, so speed already present on a newly frozen axis
        // is removed here: (3, 1, 0) with X frozen becomes (0, 1, 0).
        body.setLinearVelocity(body.getLinearVelocity() * lin);
        body.setAngularVelocity(body.getAngularVelocity() * ang);
        body.activate(true);
    }
    if (!b.created) {
        b.created = true;
        // A negative request means sleep, and one made before the body existed is honoured here. A
        // pending velocity on a dynamic body wakes it again just below.
        if (rb.m_SleepRequest < 0 && !kinematic) body.forceActivationState(ISLAND_SLEEPING);
        rb.m_SleepRequest = 0;
    }
    ApplyPendingVelocity(b);
}

void PhysicsBodies::ApplyPendingVelocity(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    // Without a body the request stays pending until one is made. For a kinematic body it is
    // dropped, as the flags are cleared at the end either way.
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

void PhysicsBodies::ApplyForces(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    if (!rb.m_ForcesGiven) return;
    rb.m_ForcesGiven = false;
    btRigidBody& body = *b.body;
    // The vectors hold the sums of what was asked for, so pushes that cancel out leave a sleeping
    // body asleep.
    const bool any = rb.m_Force != Vector3(0.0f) || rb.m_Torque != Vector3(0.0f) || rb.m_Impulse != Vector3(0.0f) ||
                     rb.m_AngularImpulse != Vector3(0.0f) || rb.m_AngularVelocityChange != Vector3(0.0f) ||
                     rb.m_AngularAcceleration != Vector3(0.0f);
    if (any && !b.kinematic) {
        body.activate(true);
        body.applyCentralForce(Bt(rb.m_Force));
        body.applyTorque(Bt(rb.m_Torque));
        body.applyCentralImpulse(Bt(rb.m_Impulse));
        body.applyTorqueImpulse(Bt(rb.m_AngularImpulse));
        // setAngularVelocity does not apply the angular factor, so frozen axes are masked by hand.
        // The acceleration lasts one step: 10 over a dt of 0.02 adds 0.2.
        const btVector3 dw =
            Bt(rb.m_AngularVelocityChange + rb.m_AngularAcceleration * dt) * body.getAngularFactor();
        body.setAngularVelocity(body.getAngularVelocity() + dw);
    }
    // Emptied for kinematic bodies too, so pushes given meanwhile do not burst out when the body
    // turns dynamic.
    rb.m_Force = rb.m_Torque = rb.m_Impulse = rb.m_AngularImpulse = Vector3(0.0f);
    rb.m_AngularVelocityChange = rb.m_AngularAcceleration = Vector3(0.0f);
}

// ---- before and after the step ----

bool PhysicsBodies::StillResting(const BodyEntry& b) {
    const Rigidbody& rb = *b.rb;
    // Lists what can disturb a resting body, and SyncBody skips the body when none of it applies.
    // A new kind of request on Rigidbody has to be tested here as well, or sleeping bodies would
    // ignore it. resting comes first because SyncBody sets it once b.body exists.
    return b.resting && !b.rebuild && !b.body->isActive() && rb.transform().Version() == b.version &&
           !rb.m_ForcesGiven && !rb.m_HasMovePosition && !rb.m_HasMoveRotation && rb.m_SleepRequest == 0 &&
           !rb.m_VelocitySet && !rb.m_AngularVelocitySet && !SettingsChanged(b);
}

void PhysicsBodies::SyncBody(BodyEntry& b, bool stepping, float dt) {
    if (StillResting(b)) return;
    Rigidbody& rb = *b.rb;
    ApplySettings(b);
    // ApplySettings returns early when no setting changed, so a rebuild asked for by a collider
    // still has to be done here.
    if (b.rebuild) RebuildCompound(b);
    btRigidBody& body = *b.body;
    Transform& t = rb.transform();

    // A move request goes ahead of a changed transform, and the half that was not given is taken
    // from the transform. Outside a step the request is left waiting for the next one.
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
            // Both poses are set for a dynamic body, so it jumps there. A kinematic body keeps its
            // old interpolation pose, since Bullet works out its velocity from the gap between the
            // two.
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
            t.SetPositionAndRotation(p, q);
            b.version = t.Version();
        }
        m_World.updateSingleAabb(&body);
    } else if (t.Version() != b.version) {
        const btTransform frame = BodyFrame(b, ObjectPose(t));
        body.setWorldTransform(frame);
        if (!b.kinematic) {
            body.setInterpolationWorldTransform(frame);
            body.activate(true);
        }
        // DynamicsWorld does not refresh a kinematic object's bounds every step, so they have to
        // be updated wherever its pose is set.
        m_World.updateSingleAabb(&body);
        b.version = t.Version();
    }
    if (stepping) {
        ApplyForces(b, dt);
        if (rb.m_SleepRequest > 0) body.activate(true);
        // Comes after ApplyForces, so a sleep request beats the impulses given for the same step.
        if (rb.m_SleepRequest < 0 && !b.kinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.forceActivationState(ISLAND_SLEEPING);
        }
        rb.m_SleepRequest = 0;
        b.preLinear = body.getLinearVelocity();
        b.preAngular = body.getAngularVelocity();
    }
    // Also needs the recorded speeds to be zero. They are refreshed only in a stepping pass, and a
    // body that counts as resting skips that pass, so an old speed would otherwise stay in the
    // record.
    b.resting = !b.kinematic && !body.isActive() && b.preLinear.isZero() && b.preAngular.isZero();
}

void PhysicsBodies::SyncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    Transform& t = c.transform();
    const uint64_t v = t.Version();
    const bool moved = v != e.version;
    // A new parent may mean a new owner; Rigidbodies coming and going resolve every collider.
    const uint64_t parents = Transform::ParentClock();
    // Looking up the owner walks the whole parent chain, so it is done only if this collider's
    // transform changed and some parent link has changed since its last look, or if it was asked
    // for.
    if ((moved && e.parentClock != parents) || m_ResolveAll || e.resolve) {
        Rigidbody* rb = FindAttached(c);
        if (rb != e.attached) {
            if (e.placed) Unplace(e);
            e.attached = rb;
        }
        e.resolve = false;
        e.parentClock = parents;
    }
    const bool trigger = c.isTrigger();
    if (e.built && trigger != e.trigger) {
        // A collider that turns into a trigger (or back) starts its pairs afresh.
        if (e.placed) Unplace(e);
        m_Contacts.DropPairs(e.serial);
        e.serial = m_NextSerial++;
    }
    // Stored only after the Unplace above, which reads the old value: bodies resting on a solid
    // collider are woken when it becomes a trigger.
    e.trigger = trigger;
    const Collider::ShapeKey key = c.Key();
    // The scale is read again only if the transform's version moved, so a change of scale has to
    // raise that version.
    const Vector3 scale = (moved || !e.built) ? t.lossyScale() : e.scale;
    // Only a solid collider on a Rigidbody needs the convex form; a carried trigger is built from
    // its exact shape.
    const bool convex = e.attached && !trigger;
    if (!e.built || !(key == e.key) || scale != e.scale || convex != e.convex) {
        // The collision object or compound points at the old shape, so it has to let go before the
        // reset frees it.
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
    // Surface values can change on a collider already in the world.
    if (e.solo) {
        e.solo->setFriction(c.friction());
        e.solo->setRestitution(c.bounciness());
    } else if (e.body && e.body->body && !e.body->children.empty() && e.body->children.front() == &e) {
        ApplySurface(*e.body);
    }
}

void PhysicsBodies::UpdatePose(ColliderEntry& e) {
    if (e.solo) {
        const btTransform pose = ShapePose(e);
        // A version can rise without a real move; stopping here spares the bounds update and
        // leaves the neighbours asleep.
        if (Near(pose, e.solo->getWorldTransform())) return;
        e.solo->setWorldTransform(pose);
        m_World.updateSingleAabb(e.solo.get());
        if (!e.attached) WakeTouching(e.solo.get());
    } else if (e.body && e.child >= 0 && !e.body->rebuild) {
        BodyEntry& b = *e.body;
        const btTransform objInv = ObjectPose(b.rb->transform()).inverse();
        const btTransform local = b.offset.inverse() * objInv * ShapePose(e);
        // When the whole object moves, its colliders keep their place relative to it, and the work
        // ends here.
        if (Near(local, e.local)) return;
        if (b.direct) {
            // The one collider moved on its object: the body frame moves with it.
            b.rebuild = true;
            return;
        }
        e.local = local;
        b.compound->updateChildTransform(e.child, local, true);
        m_Contacts.ShapesChanged();
        if (b.body) {
            if (b.body->getBroadphaseHandle()) m_World.updateSingleAabb(b.body.get());
            b.body->activate(true);
        }
    }
}

void PhysicsBodies::Sync(bool stepping, float dt) {
    const Vector3 g = Physics::gravity();
    if (g != m_Gravity) {
        m_Gravity = g;
        m_World.setGravity(Bt(g));
        // Bullet's own setGravity reaches only awake bodies, so the sleeping ones are given the
        // new value here.
        for (auto& b : m_Bodies)
            if (b->body && !b->kinematic && b->useGravity) b->body->setGravity(Bt(g));
    }
    // Only the colliders that moved, changed or are new; Rigidbodies coming and going look at all.
    if (m_ResolveAll)
        for (auto& e : m_Colliders) Queue(*e);
    m_ResolveAll = false;
    // In the records' order, as a walk over all of them would go: Bullet's pair order follows it.
    m_Visiting.swap(m_Queue);
    std::sort(m_Visiting.begin(), m_Visiting.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->index < b->index; });
    for (ColliderEntry* e : m_Visiting) {
        // Cleared before the work is done, so a change from here on can queue the entry for the
        // next Sync.
        e->queued = false;
        e->collider->transform().Rearm();
        SyncCollider(*e);
    }
    m_Visiting.clear();
    for (size_t i = 0; i < m_Bodies.size(); ++i) SyncBody(*m_Bodies[i], stepping, dt);
    m_Dirty = false;
}

void PhysicsBodies::WriteBack() {
    for (auto& bp : m_Bodies) {
        BodyEntry& b = *bp;
        if (!b.body) continue;
        Transform& t = b.rb->transform();
        if (b.kinematic) {
            // A kinematic body's transform is written only after a move request; otherwise the
            // transform leads and the body follows.
            if (!b.writeTarget) continue;
            b.writeTarget = false;
            t.SetPositionAndRotation(b.targetPosition, b.targetRotation);
        } else {
            const bool awake = b.body->isActive();
            // A body that fell asleep in this step is written once more, so its transform gets the
            // final resting pose.
            if (!awake && !b.wasAwake) continue;
            b.wasAwake = awake;
            if (awake && b.body->getCenterOfMassPosition().y() < kFallLimit && b.body->getLinearVelocity().y() <= 0) {
                // Out of the world: a prop thrown over a wall would fall, awake and swept, for the rest
                // of the level. It rests where it is until something moves it.
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.body->forceActivationState(ISLAND_SLEEPING);
            }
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

void PhysicsBodies::ObjectFromBody(const BodyEntry& b, Vector3& p, Quaternion& q) {
    // Takes the offset back out of the body's pose: with an offset of 3 along x and no rotation, a
    // body at x = 10 belongs to an object at x = 7.
    const btTransform t = b.body->getWorldTransform() * b.offset.inverse();
    p = Gl(t.getOrigin());
    q = glm::normalize(Gl(t.getRotation()));
}

// ---- removal ----

void PhysicsBodies::RemoveCollider(ColliderEntry& e) {
    Unplace(e);
    StopWatching(e);
    if (e.queued) std::erase(m_Queue, &e);
    m_Contacts.DropPairs(e.serial);
    e.collider->m_Entry = nullptr;
    // Copied first, because pop_back frees e. The last entry fills the gap: removing index 1 of 5
    // moves entry 4 to slot 1, and its index is set to match. If e is the last one, it swaps with
    // itself.
    const size_t idx = e.index;
    m_Colliders[idx].swap(m_Colliders.back());
    m_Colliders[idx]->index = idx;
    m_Colliders.pop_back();
    m_Dirty = true;
}

void PhysicsBodies::RemoveBody(BodyEntry& b) {
    m_Contacts.ShapesChanged();
    Rigidbody& rb = *b.rb;
    if (b.body) {
        // Kept on the Rigidbody, so its last velocity can still be read once the Bullet body is
        // gone.
        rb.m_Velocity = Gl(b.body->getLinearVelocity());
        rb.m_AngularVelocity = Gl(b.body->getAngularVelocity());
        if (b.body->getBroadphaseHandle()) {
            WakeTouching(b.body.get());
            m_World.removeRigidBody(b.body.get());
        }
    }
    // The children are let go by hand and marked as not placed, so the next Sync places them again
    // under their new owner.
    for (ColliderEntry* c : b.children) {
        c->body = nullptr;
        c->child = -1;
        c->placed = false;
    }
    b.children.clear();
    // Triggers it carried and its solid colliders find their new owner (or become scenery) next sync.
    for (auto& c : m_Colliders)
        if (c->attached == &rb) {
            // The children were already released above, so this serves the triggers the body
            // carried, which have objects of their own in the world.
            if (c->placed) Unplace(*c);
            c->attached = nullptr;
            c->resolve = true;
        }
    rb.m_Entry = nullptr;
    const size_t idx = b.index;
    m_Bodies[idx].swap(m_Bodies.back());
    m_Bodies[idx]->index = idx;
    m_Bodies.pop_back();
    m_ResolveAll = true;
    m_Dirty = true;
}
void PhysicsBodies::Clear() {
    for (auto& c : m_Colliders) {
        // The world holds plain pointers, so objects are taken out before their entries are freed.
        // Clearing m_Entry makes a later Remove on the component do nothing.
        if (c->solo && c->solo->getBroadphaseHandle()) m_World.removeCollisionObject(c->solo.get());
        c->collider->m_Entry = nullptr;
    }
    for (auto& b : m_Bodies) {
        if (b->body && b->body->getBroadphaseHandle()) m_World.removeRigidBody(b->body.get());
        b->rb->m_Entry = nullptr;
    }
    for (auto& [t, w] : m_Watches) w->transform->Watch(nullptr);
    m_Watches.clear();
    m_Queue.clear();
    // Bodies go before colliders, since their shapes point at shapes the collider entries own.
    m_Bodies.clear();
    m_Colliders.clear();
    m_Contacts.Clear();
}

}  // namespace engine::detail
