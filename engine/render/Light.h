#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional };

// A directional light: while enabled and active, its object's forward is the scene's light direction
// and its colour and intensity replace RenderSettings' (the first such light wins).
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    // The light in charge this frame, if any.
    static Light* Active();
    // The effective direction, colour and intensity: the active light's, else RenderSettings'.
    static Vector3 Direction();
    static Color EffectiveColor();
    static float EffectiveIntensity();
};

}  // namespace engine
