#pragma once
#include <btBulletDynamicsCommon.h>

#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine::detail {

class ContactDelivery;

// The colliders and Rigidbodies in the Bullet world: their shapes, compound bodies and settings,
// pushed to Bullet before a step (or a query) and written back to the transforms after it.
class PhysicsBodies {
public:
    PhysicsBodies(btDiscreteDynamicsWorld& world, btCollisionDispatcher& dispatcher, ContactDelivery& contacts);
    ~PhysicsBodies();
    PhysicsBodies(const PhysicsBodies&) = delete;
    PhysicsBodies& operator=(const PhysicsBodies&) = delete;

    void Add(Collider& c);
    void Remove(Collider& c);
    // The collider's settings changed: the next sync looks at it.
    void Touch(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

    // Pushes transforms, shapes and settings to Bullet; `stepping` also hands over forces and moves.
    void Sync(bool stepping, float dt = 0.0f);
    // Something changed since the last sync.
    bool Dirty() const { return m_Dirty; }
    // After a step: dynamic and moved kinematic bodies' poses to their transforms.
    void WriteBack();
    void Clear();

    // The body of a Rigidbody that is in the world, or null.
    static BodyEntry* BodyOf(const Rigidbody& rb);
    static void ObjectFromBody(const BodyEntry& b, Vector3& p, Quaternion& q);
    static void ApplyPendingVelocity(BodyEntry& b);

    int ColliderCount() const { return static_cast<int>(m_Colliders.size()); }
    int BodyCount() const { return static_cast<int>(m_Bodies.size()); }
    int AwakeBodyCount() const;

private:
    // The colliders on one watched transform: its first change after a sync puts them on the list.
    struct Watch final : TransformListener {
        PhysicsBodies* owner = nullptr;
        Transform* transform = nullptr;
        std::vector<ColliderEntry*> entries;
        void OnTransformChanged(Transform&) override {
            for (ColliderEntry* e : entries) owner->Queue(*e);
        }
    };
    void Queue(ColliderEntry& e);
    void StartWatching(ColliderEntry& e);
    void StopWatching(ColliderEntry& e);

    static Rigidbody* FindAttached(const Collider& c);
    static btTransform BodyFrame(const BodyEntry& b, const btTransform& objectPose) { return objectPose * b.offset; }
    static btCollisionShape* BodyShape(BodyEntry& b);
    void WakeTouching(const btCollisionObject* o);
    void Unplace(ColliderEntry& e);
    void Place(ColliderEntry& e);
    void RebuildCompound(BodyEntry& b);
    static void ApplySurface(BodyEntry& b);
    static bool SettingsChanged(const BodyEntry& b);
    static bool StillResting(const BodyEntry& b);
    static void ApplyMass(BodyEntry& b);
    void ApplySettings(BodyEntry& b);
    static void ApplyForces(BodyEntry& b, float dt);
    void SyncBody(BodyEntry& b, bool stepping, float dt);
    void SyncCollider(ColliderEntry& e);
    void UpdatePose(ColliderEntry& e);
    void RemoveCollider(ColliderEntry& e);
    void RemoveBody(BodyEntry& b);

    btDiscreteDynamicsWorld& m_World;
    btCollisionDispatcher& m_Dispatcher;
    ContactDelivery& m_Contacts;
    std::vector<std::unique_ptr<ColliderEntry>> m_Colliders;
    std::vector<std::unique_ptr<BodyEntry>> m_Bodies;
    // Colliders whose transform or settings changed since the last sync (or that are new): nothing
    // else needs a look, so resting props and scenery cost nothing a step.
    std::vector<ColliderEntry*> m_Queue;
    std::vector<ColliderEntry*> m_Visiting;
    std::unordered_map<const Transform*, std::unique_ptr<Watch>> m_Watches;
    uint64_t m_NextSerial = 1;
    bool m_Dirty = true;
    bool m_ResolveAll = false;
    Vector3 m_Gravity{std::numeric_limits<float>::quiet_NaN()};
};

}  // namespace engine::detail
