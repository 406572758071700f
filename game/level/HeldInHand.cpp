/*
 * Sets a held object's world pose anew in LateUpdate, so the arm's own rotation doesn't show in
 * it.
 */
#include "game/level/HeldInHand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kFeetClear = 0.05f;
}  // namespace

Quaternion HeldInHand::Heading(const engine::Transform& holder) {
    Vector3 f = holder.forward();
    f.y = 0.0f;
    // A holder facing straight up or down has no heading, and normalizing a zero vector would give
    // NaN.
    if (glm::length(f) < 1e-4f) return Quaternion(1, 0, 0, 0);
    return engine::math::LookRotation(glm::normalize(f));
}

void HeldInHand::Hold() {
    if (!hand || !holder) return;
    // Both at once: one change marked a frame, not two.
    const Vector3 at = hand->position();
    // With grip 0.9, a hand at 1.5 puts the object at 0.6; a hand at 0.5 lowers it by just 0.45,
    // to 0.05.
    transform().SetPositionAndRotation(at - Vector3(0, std::clamp(at.y - kFeetClear, 0.0f, grip), 0),
                                       Heading(*holder) * relative);
}

void HeldInHand::LateUpdate() {
    if (!hand || transform().parent() != hand) {
        engine::Object::Destroy(this);
        return;
    }
    Hold();
}
