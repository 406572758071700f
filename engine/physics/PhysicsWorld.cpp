/*
 * Owns the Bullet world and the helpers around it, and passes the engine's calls on to them. A
 * fixed step runs in a set order: scene state goes into the bodies, Bullet steps, poses go back to
 * the transforms, and contact events go out last. Calls about a single Rigidbody first look up its
 * body record; without one they do nothing, report failure or answer from the values stored in the
 * Rigidbody. Components find the world through one file-level pointer, which lives as long as the
 * world does.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionDispatcher.h"
#include "engine/physics/ContactDelivery.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/PhysicsBodies.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::BodyEntry;
using detail::PhysicsBodies;

namespace {

// Set by the constructor and cleared by the destructor. Components reach it through Current() and
// take null to mean that there is no world to join or leave.
PhysicsWorld* g_World = nullptr;

// Unity-style averaging of surface values instead of Bullet's product.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Frictions of 0.2 and 0.6 give 0.4 here, where the product would give 0.12.
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Keeps the colliders of one Rigidbody from meeting each other, and applies the groups.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions must agree: each proxy's group has to be in the other's mask, so either
        // side alone can refuse the pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Rigidbody* a = detail::AttachedOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Rigidbody* b = detail::AttachedOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        // The null test matters: two colliders without a Rigidbody both give null, and comparing
        // the pointers alone would treat them as parts of one body.
        return !(a && a == b);
    }
};

}  // namespace

namespace {

// Bullet keeps pools of 4 096 contact manifolds and pair algorithms ready (4.4 MB, all of it
// touched when the pools are made); a level has about a hundred of each. Past the pool Bullet takes
// from the heap, so a smaller pool changes nothing but the memory.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

}  // namespace

// Members are built from top to bottom and destroyed in reverse. Later ones are handed the
// addresses of earlier ones (the world needs the dispatcher, broadphase, solver and config; the
// queries need the world and bodies), so the order of declaration must be kept.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    detail::CollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    detail::ContactDelivery contacts{dispatcher};
    PhysicsBodies bodies{world, dispatcher, contacts};
    detail::PhysicsQueries queries{world, bodies};

    Impl() {
        // With this off, Bullet refreshes the bounds of active objects only during a step, so an
        // object moved while inactive needs its bounds updated explicitly.
        world.setForceUpdateAllAabbs(false);
        // As many solver passes as the original engine's default: enough for props at rest.
        world.getSolverInfo().m_numIterations = 6;
        // A body at rest sleeps after half a second, about as soon as the original engine lets it
        // (Bullet's own two seconds kept every nudged prop in the solver four times as long).
        gDeactivationTime = 0.5f;
        // An installed callback replaces Bullet's own group and mask test, which is why PairFilter
        // makes that test itself. The cache keeps just the pointer.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // These two callbacks, like gDeactivationTime above, are global variables in Bullet and
        // not settings of this world.
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }
};

PhysicsWorld::PhysicsWorld() : m(std::make_unique<Impl>()) {
    assert(!g_World && "one physics world at a time");
    g_World = this;
    // Components enabled before the world existed join it now.
    if (Engine::Exists()) {
        for (Component* c : Engine::Get().Components()) {
            // The list can hold null or dying entries, so those are ruled out before the casts.
            // Components that are neither a Rigidbody nor a Collider fall through both casts.
            if (!c || c->IsPendingDestroy() || !c->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<Rigidbody*>(c))
                Add(*rb);
            else if (auto* col = dynamic_cast<Collider*>(c))
                Add(*col);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The bodies go first, while the Bullet world they belong to still exists; Impl is destroyed
    // only after this destructor's body ends.
    m->bodies.Clear();
    if (g_World == this) g_World = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_World;
}

void PhysicsWorld::OnSceneUnloaded(Scene&) {}

void PhysicsWorld::OnFixedStep(float dt) {
    // Must come before the step, so that the simulation starts from what the scene and the
    // components asked for.
    m->bodies.Sync(true, dt);
    m->contacts.BeginStep();
    // Zero substeps makes Bullet advance by exactly dt in one go, with no leftover time and no
    // interpolation: a dt of 0.02 moves the world 0.02 s. The caller must therefore keep dt
    // steady.
    m->world.stepSimulation(dt, 0, dt);
    m->bodies.WriteBack();
    // Comes after the write-back, so a handler that reads a transform sees the pose from this step
    // and not the previous one.
    m->contacts.CollectAndDeliver();
}

void PhysicsWorld::SyncTransforms() {
    m->bodies.Sync(false);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, QueryTriggerInteraction triggers) {
    return m->queries.Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return m->queries.OverlapSphere(center, radius, layerMask, triggers);
}

void PhysicsWorld::Add(Collider& c) {
    m->bodies.Add(c);
}
void PhysicsWorld::Remove(Collider& c) {
    m->bodies.Remove(c);
}
void PhysicsWorld::Touch(Collider& c) {
    m->bodies.Touch(c);
}
void PhysicsWorld::Add(Rigidbody& rb) {
    m->bodies.Add(rb);
}
void PhysicsWorld::Remove(Rigidbody& rb) {
    m->bodies.Remove(rb);
}

void PhysicsWorld::WakeUp(Rigidbody& rb) {
    if (BodyEntry* b = PhysicsBodies::BodyOf(rb)) {
        // The argument forces activation even on static and kinematic objects, which Bullet would
        // otherwise skip.
        b->body->activate(true);
        // The request has been met. When there is no body it stays set in the Rigidbody.
        rb.m_SleepRequest = 0;
    }
}

void PhysicsWorld::Sleep(Rigidbody& rb) {
    BodyEntry* b = PhysicsBodies::BodyOf(rb);
    if (!b || b->kinematic) return;
    // Bullet keeps a sleeping body's velocity, so without these two lines the body would carry on
    // with its old motion when woken.
    b->body->setLinearVelocity(btVector3(0, 0, 0));
    b->body->setAngularVelocity(btVector3(0, 0, 0));
    // The forcing call is needed because setActivationState leaves a body alone once its
    // deactivation or simulation is disabled.
    b->body->forceActivationState(ISLAND_SLEEPING);
    rb.m_SleepRequest = 0;
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
    const BodyEntry* b = PhysicsBodies::BodyOf(rb);
    // A kinematic body or one outside the world counts as awake. So does a body that merely wants
    // to sleep, since Bullet still calls that state active.
    return b && !b->kinematic && !b->body->isActive();
}

void PhysicsWorld::ApplyVelocity(Rigidbody& rb) {
    if (BodyEntry* b = PhysicsBodies::BodyOf(rb)) PhysicsBodies::ApplyPendingVelocity(*b);
}

Vector3 PhysicsWorld::ReadVelocity(const Rigidbody& rb) const {
    const BodyEntry* b = PhysicsBodies::BodyOf(rb);
    // A velocity that was set but not yet taken over wins over Bullet's value, so a read straight
    // after a set returns what was set.
    return b && !rb.m_VelocitySet ? detail::Gl(b->body->getLinearVelocity()) : rb.m_Velocity;
}

Vector3 PhysicsWorld::ReadAngularVelocity(const Rigidbody& rb) const {
    const BodyEntry* b = PhysicsBodies::BodyOf(rb);
    return b && !rb.m_AngularVelocitySet ? detail::Gl(b->body->getAngularVelocity()) : rb.m_AngularVelocity;
}

bool PhysicsWorld::ReadPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const {
    const BodyEntry* b = PhysicsBodies::BodyOf(rb);
    // On failure the outputs are left untouched, and the caller has to use its own fallback.
    if (!b) return false;
    PhysicsBodies::ObjectFromBody(*b, position, rotation);
    return true;
}

bool PhysicsWorld::ReadCenterOfMass(const Rigidbody& rb, Vector3& com) const {
    const BodyEntry* b = PhysicsBodies::BodyOf(rb);
    if (!b) return false;
    // Bullet places a body's origin at its centre of mass, so this needs no conversion, unlike the
    // object's pose in ReadPose.
    com = detail::Gl(b->body->getCenterOfMassPosition());
    return true;
}

int PhysicsWorld::ColliderCount() const {
    return m->bodies.ColliderCount();
}
int PhysicsWorld::BodyCount() const {
    return m->bodies.BodyCount();
}
int PhysicsWorld::AwakeBodyCount() const {
    return m->bodies.AwakeBodyCount();
}
int PhysicsWorld::TouchingPairCount() const {
    return m->contacts.TouchingPairCount();
}

}  // namespace engine
