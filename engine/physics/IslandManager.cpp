/*
 * Numbers the dynamic bodies for Bullet's union-find, joins those that touch, and then writes the
 * merged island tags back onto them.
 */
#include "engine/physics/IslandManager.h"

#include "engine/physics/DynamicsWorld.h"

namespace engine::detail {

void IslandManager::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    int index = 0;
    for (btCollisionObject* o : m_World.Moving()) {
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(btScalar(1));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
}

void IslandManager::storeIslandActivationState(btCollisionWorld*) {
    int index = 0;
    for (btCollisionObject* o : m_World.Moving()) {
        if (!o->isStaticOrKinematicObject()) {
            // index counts the dynamic bodies just as updateActivationState did, so both loops
            // must walk Moving() in the same order and with the same test.
            o->setIslandTag(getUnionFind().find(index));
            // Where the island pass finds the object again: its place in the world's array.
            getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
            o->setCompanionId(-1);
            ++index;
        } else {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
        }
    }
}

}  // namespace engine::detail
