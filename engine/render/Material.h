#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Shader.h"

namespace engine {

// A shared look: renderers hold the same material, so changing it (its shader, its queue) changes
// every one of them. Made from content (materials.json, or one per colour a renderer is given) or
// by code.
class Material {
public:
    // Starts in the shader's queue, or the transparent one when the colour is see-through.
    Material(std::string name, const Shader& shader, const Color& color);
    static std::shared_ptr<Material> Create(std::string name, const Shader& shader, const Color& color) {
        return std::make_shared<Material>(std::move(name), shader, color);
    }

    const std::string& name() const { return m_Name; }
    const Shader& shader() const { return *m_Shader; }
    void SetShader(const Shader& s) { m_Shader = &s; }
    const Color& color() const { return m_Color; }
    void SetColor(const Color& c) { m_Color = c; }
    int renderQueue() const { return m_Queue; }
    // Clamped into RenderQueue::kMin..kMax.
    void SetRenderQueue(int queue);
    // Blended over solid things: the queue is a transparent one.
    bool transparent() const { return m_Queue >= RenderQueue::kTransparent; }

private:
    std::string m_Name;
    const Shader* m_Shader;
    Color m_Color;
    int m_Queue;
};

}  // namespace engine
