#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// The scene-wide look: sky, ambient light, fog and the one directional light. Process-wide: a scene
// builder starts from ResetToDefaults() and sets what its scene needs.
class RenderSettings {
public:
    static Color skyColor;
    static Color ambientLight;
    static bool fog;
    static Color fogColor;
    // Exponential-squared fog density per metre.
    static float fogDensity;
    // Where the light travels (from the light towards the scene), world space.
    static Vector3 lightDirection;
    static Color lightColor;
    static float lightIntensity;
    // How dark the blob shadows under objects are, 0..1.
    static float shadowStrength;

    static void ResetToDefaults();
};

}  // namespace engine
