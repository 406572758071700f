#pragma once
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

// The effect of a hider changing shape: one instance of the template 1 unit above the body, unrotated.
void PlayShapeChange(const std::shared_ptr<engine::Template>& effect, const engine::Ref<engine::GameObject>& body);
