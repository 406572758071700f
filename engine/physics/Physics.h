#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries on the physics world of the running engine. Without a PhysicsWorld they find nothing.
// Queries see poses as of the last physics step (or the last SyncTransforms); colliders enabled since
// then are taken in first. Inactive objects and layers outside the mask are never met.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& g);

    // The nearest collider along the ray within maxDistance. A ray that starts inside a collider does
    // not meet that collider; mesh colliders are met from their front side only.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Colliders touching or inside the sphere, in a stable order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Pushes transform changes to the world now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
