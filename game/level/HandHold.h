#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// What a monster does to what it grabs and throws.
namespace HandHold {
// Attaches at local position zero with no rotation; its body kinematic, without gravity, frozen.
void Attach(engine::GameObject& obj, engine::GameObject& hand);
// Frees the body (dynamic, gravity, no constraints), gives it the impulse and makes it top-level.
void Throw(engine::GameObject& obj, const engine::Vector3& impulse);
}  // namespace HandHold
