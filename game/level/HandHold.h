#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

// What a monster does to what it grabs and throws.
namespace HandHold {
// How the held thing hangs while the arm moves: a hider stands upright facing the monster, gripped
// at its waist; a prop keeps the pose it had where it stood.
enum class Pose { Upright, AsItSits };

// Attaches to the hand (at its local position zero) with its body kinematic, without gravity,
// frozen; the pose is kept against the arm's swing, turning with the holder (the monster, which
// may sit under a parent), until it leaves the hand.
void Attach(engine::GameObject& obj, engine::GameObject& hand, engine::GameObject& holder, Pose pose);
// Frees the body (dynamic, gravity, no constraints), gives it the impulse and makes it top-level.
void Throw(engine::GameObject& obj, const engine::Vector3& impulse);
}  // namespace HandHold
