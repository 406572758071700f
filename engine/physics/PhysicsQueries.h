#pragma once
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace engine::detail {

class PhysicsBodies;

// Ray casts and overlap tests against the colliders in the world, filtered by layer mask and by
// whether triggers count. A query first brings the world up to date with the scene.
class PhysicsQueries {
public:
    PhysicsQueries(btCollisionWorld& world, PhysicsBodies& bodies) : m_World(world), m_Bodies(bodies) {}

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit& hit,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

private:
    struct RayCallback;
    void RayTestNearestFirst(const btVector3& from, const btVector3& to, RayCallback& cb);
    static void RayTestBox(const btVector3& from, const btVector3& to, const btCollisionObject* o, RayCallback& cb);

    btCollisionWorld& m_World;
    PhysicsBodies& m_Bodies;
    std::vector<std::pair<btScalar, btCollisionObject*>> m_RayOrder;
};

}  // namespace engine::detail
