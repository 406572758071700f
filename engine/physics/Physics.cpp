/*
 * Forwards queries to the current PhysicsWorld and holds the gravity setting, a global that does
 * not depend on a world being there.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

static Vector3 g_Gravity(0.0f, -9.81f, 0.0f);

Vector3 Physics::gravity() {
    return g_Gravity;
}
// Only stores the value; PhysicsBodies::Sync compares it with its own copy and passes a change on
// to Bullet.
void Physics::SetGravity(const Vector3& g) {
    g_Gravity = g;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so without a world the caller gets an empty hit.
    hit = RaycastHit();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return {};
    return w->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

}  // namespace engine
