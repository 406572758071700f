/*
 * Answers which light the scene uses, looked up afresh on each call. The three getters each ask
 * Active() first and fall back to RenderSettings when it gives null, which includes the case of no
 * engine.
 */
#include "engine/render/Light.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"

namespace engine {

Light* Light::Active() {
    if (!Engine::Exists()) return nullptr;
    for (Light* l : Engine::Get().FindObjectsOfType<Light>())
        if (l->enabled()) return l;
    return nullptr;
}

Vector3 Light::Direction() {
    if (Light* l = Active()) return l->transform().forward();
    // Scaled to unit length because callers may store any vector; (0, -2, 0) becomes (0, -1, 0). A
    // near-zero one cannot be divided, so straight down stands in.
    float len = glm::length(RenderSettings::lightDirection);
    return len > 1e-6f ? RenderSettings::lightDirection / len : Vector3(0, -1, 0);
}

Color Light::EffectiveColor() {
    if (Light* l = Active()) return l->color;
    return RenderSettings::lightColor;
}

float Light::EffectiveIntensity() {
    if (Light* l = Active()) return l->intensity;
    return RenderSettings::lightIntensity;
}

}  // namespace engine
