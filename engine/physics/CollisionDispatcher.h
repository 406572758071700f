#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class ContactDelivery;

// Bullet's dispatcher, knowing whose pairs it dispatches: the near call-back is a plain function,
// and each world's contact delivery must hear only its own pairs.
class CollisionDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    ContactDelivery* delivery = nullptr;
};

}  // namespace engine::detail
