/*
 * Spawns the effect where the body is at the moment of the call; without a template or a body
 * nothing happens.
 */
#include "game/level/ShapeChange.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

void PlayShapeChange(const std::shared_ptr<engine::Template>& effect, const engine::Ref<engine::GameObject>& body) {
    if (!effect || !body) return;
    const engine::Vector3 at = body->transform().position() + engine::Vector3(0, 1, 0);
    engine::Object::Instantiate(*effect, engine::Pose{at, engine::Quaternion(1, 0, 0, 0)});
}
