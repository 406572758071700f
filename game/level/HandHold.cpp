/*
 * Puts an object into a monster's hand and throws it out again. Attach parents it, freezes its
 * body and leaves the pose to a HeldInHand component; Throw undoes the freeze and the parenting,
 * after which that component removes itself.
 */
#include "game/level/HandHold.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/HeldInHand.h"

namespace HandHold {

namespace {
// Where a hider is held: about its waist.
constexpr float kWaist = 0.9f;
}  // namespace

void Attach(engine::GameObject& obj, engine::GameObject& hand, engine::GameObject& holder, Pose pose) {
    // Read before the parenting and the local reset below, which both change the world rotation.
    const engine::Quaternion was = obj.transform().rotation();
    obj.transform().SetParent(&hand.transform(), false);
    obj.transform().SetLocalPosition(engine::Vector3(0.0f));
    obj.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
    HeldInHand* held = obj.GetComponent<HeldInHand>();
    // An object grabbed again before its old component is gone reuses it, so two never compete for
    // the pose.
    if (!held) held = obj.AddComponent<HeldInHand>();
    held->hand = &hand.transform();
    held->holder = &holder.transform();
    const engine::Quaternion heading = HeldInHand::Heading(holder.transform());
    if (pose == Pose::Upright) {
        held->relative = engine::math::Euler(0, 180, 0);  // facing the monster
        held->grip = kWaist;
    } else {
        // Takes the heading out so that Hold can multiply it back in: a prop at 120 degrees held
        // by a monster heading 90 keeps 30.
        held->relative = glm::inverse(heading) * was;
        held->grip = 0.0f;
    }
    held->Hold();
}

void Throw(engine::GameObject& obj, const engine::Vector3& impulse) {
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) {
        // The body must be dynamic before the impulse, since a kinematic one ignores forces.
        body->isKinematic = false;
        body->useGravity = true;
        body->constraints = engine::RigidbodyConstraints::None;
        body->AddForce(impulse, engine::ForceMode::Impulse);
    }
    obj.transform().SetParent(nullptr, true);
}

}  // namespace HandHold
