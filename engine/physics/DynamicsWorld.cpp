#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/IslandManager.h"

namespace engine::detail {

namespace {

bool IsScenery(const btCollisionObject* o) {
    const int flags = o->getCollisionFlags();
    return (flags & btCollisionObject::CF_STATIC_OBJECT) && !(flags & btCollisionObject::CF_KINEMATIC_OBJECT);
}

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config),
      m_Islands(std::make_unique<IslandManager>(*this)) {
    // Bullet made its own island manager; ours takes its place (and its settings).
    m_Islands->setSplitIslands(m_islandManager->getSplitIslands());
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    m_islandManager = m_Islands.get();
    m_ownsIslandManager = false;
}

DynamicsWorld::~DynamicsWorld() = default;

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    m_MovingStale = true;
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
    m_MovingStale = true;
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    m_MovingStale = true;
    btDiscreteDynamicsWorld::addRigidBody(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    m_MovingStale = true;
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    m_MovingStale = true;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

const std::vector<btCollisionObject*>& DynamicsWorld::Moving() {
    if (m_MovingStale) {
        m_Moving.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (!IsScenery(m_collisionObjects[i])) m_Moving.push_back(m_collisionObjects[i]);
        m_MovingStale = false;
    }
    return m_Moving;
}

void DynamicsWorld::updateAabbs() {
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    // Kinematic objects (characters, carried triggers) move only when we place them, and their
    // bounds are updated then (PhysicsBodies): a character standing still costs nothing here.
    for (btCollisionObject* o : Moving())
        if (o->isActive() && !o->isKinematicObject()) updateSingleAabb(o);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (btCollisionObject* o : Moving()) {
        btRigidBody* body = btRigidBody::upcast(o);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
            // Not moved since last step: standing still, what Bullet's pose difference would say
            // too, without its axis-angle trigonometry.
            const btVector3 zero(0, 0, 0);
            body->setLinearVelocity(zero);
            body->setAngularVelocity(zero);
            body->setInterpolationLinearVelocity(zero);
            body->setInterpolationAngularVelocity(zero);
            continue;
        }
        body->saveKinematicState(timeStep);
    }
}

// Bullet's island pass, with every dynamic body asleep, marks each island asleep again and solves
// nothing; it changes something only where an awake kinematic body with contact response shares a
// manifold with a dynamic one (it wakes that body). Constraints are not used.
bool DynamicsWorld::IslandsIdle() {
    if (m_constraints.size() != 0) return false;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!body->isStaticOrKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) return false;
    }
    const auto wakes = [](const btCollisionObject* kinematic, const btCollisionObject* other) {
        return kinematic->isKinematicObject() && kinematic->getActivationState() != ISLAND_SLEEPING &&
               kinematic->hasContactResponse() && !other->isStaticOrKinematicObject();
    };
    const int n = m_dispatcher1->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
        if (wakes(m->getBody0(), m->getBody1()) || wakes(m->getBody1(), m->getBody0())) return false;
    }
    return true;
}

void DynamicsWorld::calculateSimulationIslands() {
    m_IslandsIdle = IslandsIdle();
    if (!m_IslandsIdle) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (!m_IslandsIdle) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Velocities are integrated by the solver, not here.
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

}  // namespace engine::detail
