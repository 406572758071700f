#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// Bullet's world with one change: a resting (sleeping) body is not predicted forward every step.
// Bullet damps and integrates every dynamic body before the collision pass, asleep or not; a level's
// props spend most of their time asleep, so that was most of the prediction's cost. A sleeping body
// has no velocity, and Bullet reads its predicted pose only while it is awake.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
};

}  // namespace engine::detail
