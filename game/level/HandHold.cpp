#include "game/level/HandHold.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace HandHold {

void Attach(engine::GameObject& obj, engine::GameObject& hand) {
    obj.transform().SetParent(&hand.transform(), false);
    obj.transform().SetLocalPosition(engine::Vector3(0.0f));
    obj.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
    }
}

void Throw(engine::GameObject& obj, const engine::Vector3& impulse) {
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
        body->constraints = engine::RigidbodyConstraints::None;
        body->AddForce(impulse, engine::ForceMode::Impulse);
    }
    obj.transform().SetParent(nullptr, true);
}

}  // namespace HandHold
