/*
 * Holds the scene-wide look in static members and puts them all back on request. Some defaults are
 * plain literals written both in the definitions and in ResetToDefaults(), so a change to one
 * needs the same change in the other.
 */
#include "engine/render/RenderSettings.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr Color kSky{0.53f, 0.74f, 0.92f, 1.0f};
constexpr Color kAmbient{0.45f, 0.45f, 0.50f, 1.0f};
constexpr Color kFog{0.70f, 0.75f, 0.80f, 1.0f};
Vector3 DefaultLightDirection() {
    // The vector's length is about 1.19, so the stored direction is about (0.29, -0.84, 0.46).
    return glm::normalize(Vector3(0.35f, -1.0f, 0.55f));
}
}  // namespace

Color RenderSettings::skyColor = kSky;
Color RenderSettings::ambientLight = kAmbient;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor = kFog;
float RenderSettings::fogDensity = 0.02f;
Vector3 RenderSettings::lightDirection = DefaultLightDirection();
Color RenderSettings::lightColor = Color::White();
float RenderSettings::lightIntensity = 1.0f;
float RenderSettings::shadowStrength = 0.5f;

void RenderSettings::ResetToDefaults() {
    skyColor = kSky;
    ambientLight = kAmbient;
    fog = false;
    fogColor = kFog;
    fogDensity = 0.02f;
    lightDirection = DefaultLightDirection();
    lightColor = Color::White();
    lightIntensity = 1.0f;
    shadowStrength = 0.5f;
}

}  // namespace engine
