#pragma once
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace engine::detail {

class IslandManager;

// Bullet's world with a few changes for levels that are mostly still scenery:
// - a resting (sleeping) body is not predicted forward every step. Bullet damps and integrates every
//   dynamic body before the collision pass, asleep or not; a level's props spend most of their time
//   asleep, so that was most of the prediction's cost. A sleeping body has no velocity, and Bullet
//   reads its predicted pose only while it is awake.
// - the per-step bounds update, the kinematic bodies' velocities and the island bookkeeping walk only the objects that are not static
//   scenery (`Moving`), in the world's order, instead of every collision object. Scenery is placed
//   asleep and never woken (Bullet wakes no static object), so Bullet's walks passed over it anyway.
// - while every dynamic body sleeps and no kinematic body touches one, the island pass and the solver
//   are not run: they would only mark sleeping islands asleep again and solve nothing.
// - a kinematic object's bounds are updated when it is placed, not every step, and one that did not
//   move since the last step is given zero velocity at once instead of working it out from two
//   equal poses.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);
    ~DynamicsWorld() override;
    DynamicsWorld(const DynamicsWorld&) = delete;
    DynamicsWorld& operator=(const DynamicsWorld&) = delete;

    void addCollisionObject(btCollisionObject* o, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

    // The objects that are not static scenery (dynamic and kinematic bodies, carried triggers), in
    // the order of the world's object array.
    const std::vector<btCollisionObject*>& Moving();

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    bool IslandsIdle();

    std::unique_ptr<IslandManager> m_Islands;
    bool m_IslandsIdle = false;  // this step's island pass and solver have nothing to do
    std::vector<btCollisionObject*> m_Moving;
    bool m_MovingStale = true;
};

}  // namespace engine::detail
