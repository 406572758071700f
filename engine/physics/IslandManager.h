#pragma once
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class DynamicsWorld;

// Bullet's island bookkeeping without the scenery. Bullet's own walks every collision object twice a
// step to number the dynamic ones and to mark the rest as in no island; a level's static colliders
// are most of its objects and never change. This one walks only the world's objects that are not
// scenery, in the world's order, so the islands come out numbered exactly as Bullet's would.
class IslandManager : public btSimulationIslandManager {
public:
    explicit IslandManager(DynamicsWorld& world) : m_World(world) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    DynamicsWorld& m_World;
};

}  // namespace engine::detail
