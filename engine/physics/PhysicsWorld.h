#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

// The Bullet world of the running engine: `engine.AddSystem<PhysicsWorld>()`. Every fixed step it
// pushes transforms of static and kinematic colliders, steps the simulation, writes dynamic bodies
// back to their transforms and then delivers trigger and collision enter/exit call-backs.
//
// Event rules: a pair reports only if at least one side has a Rigidbody (kinematic counts); two static
// colliders never meet. A pair with a trigger gives trigger events, else collision events. Each event
// goes to the components of both colliders' objects and, when a collider sits below its Rigidbody's
// object, to that object's components too; disabled components on active objects are told as well.
// Exits come before enters within a step. A collider that is disabled, deactivated or destroyed leaves
// the world at once: its pairs end without exit events, and coming back inside a volume gives a new
// enter.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or null.
    static PhysicsWorld* Current();

    void OnSceneUnloaded(Scene& scene) override;
    void OnFixedStep(float dt) override;

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    void SyncTransforms();

    // Called by the components.
    void Add(Collider& c);
    void Remove(Collider& c);
    // A collider's settings changed: it is looked at again before the next step.
    void Touch(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void WakeUp(Rigidbody& rb);
    void Sleep(Rigidbody& rb);
    bool IsSleeping(const Rigidbody& rb) const;
    void ApplyVelocity(Rigidbody& rb);
    Vector3 ReadVelocity(const Rigidbody& rb) const;
    Vector3 ReadAngularVelocity(const Rigidbody& rb) const;
    bool ReadPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const;
    bool ReadCenterOfMass(const Rigidbody& rb, Vector3& com) const;

    // For tests and benchmarks.
    int ColliderCount() const;
    int BodyCount() const;
    int AwakeBodyCount() const;
    // Touching collider pairs that a component on either side listens to.
    int TouchingPairCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace engine
