/*
 * Picks a material's queue from its alpha once, at construction: alpha 0.5 starts in 3000, alpha 1
 * in the shader's own. SetColor and SetShader leave the queue as it is.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

Material::Material(std::string name, const Shader& shader, const Color& color)
    : m_Name(std::move(name)),
      m_Shader(&shader),
      m_Color(color),
      m_Queue(color.a < 0.999f ? RenderQueue::kTransparentDefault : shader.renderQueue()) {}

void Material::SetRenderQueue(int queue) {
    m_Queue = std::clamp(queue, RenderQueue::kMin, RenderQueue::kMax);
}

}  // namespace engine
