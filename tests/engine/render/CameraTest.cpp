/*
 * Checks how the main camera is chosen, how points map between world and screen, and which light
 * the renderer is told about. Each test makes its own engine before any object, then changes one
 * thing at a time and asks again. The projection tests agree on a 1280 by 720 screen with its
 * origin at the bottom left, and the ray test feeds its result back through the projection. The
 * light test also works on static render settings, which outlive its engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

Camera* MakeCamera(const std::string& name, int depth, const std::string& tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    Camera* c = go->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

TEST(Camera, MainIsTheDeepestEnabledTaggedCameraElseTheDeepestEnabled) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* low = MakeCamera("Low", 0);
    Camera* high = MakeCamera("High", 5);
    EXPECT_EQ(Camera::main(), high);
    Camera* tagged = MakeCamera("Tagged", -1, "MainCamera");
    Camera* taggedDeep = MakeCamera("TaggedDeep", 2, "MainCamera");
    // The tag outranks depth: TaggedDeep at 2 beats the untagged High at 5.
    EXPECT_EQ(Camera::main(), taggedDeep);
    taggedDeep->SetEnabled(false);
    EXPECT_EQ(Camera::main(), tagged);
    // An inactive object drops out just as a disabled camera does, which leaves no tagged camera
    // and brings back the fallback by depth.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::main(), low);
}

TEST(Camera, WorldToScreenPointIsLeftHandedWithYUp) {
    Engine engine;
    Camera* cam = MakeCamera("Cam", 0);
    cam->transform().SetPosition({0, 1, -10});  // looking along +Z
    const Vector3 ahead = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    // z is the distance along the view direction in metres, here from z = -10 to 0; a point behind
    // the camera gets a negative one.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // +X is to the right of a camera looking along +Z, +Y is up on screen.
    EXPECT_GT(cam->WorldToScreenPoint({2, 1, 0}).x, 640.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 3, 0}).y, 360.0f);
    EXPECT_LT(cam->WorldToScreenPoint({0, 1, -20}).z, 0.0f);
    // The top edge of the view at 10 m is tan(30°) * 10 above the axis with the default 60° field.
    const float top = std::tan(30.0f * math::Deg2Rad) * 10.0f;
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 1 + top, 0}).y, 720.0f, 1e-2f);
    // Turned to look along +X, a point on +X is dead ahead.
    cam->transform().SetRotation(math::Euler(0, 90, 0));
    const Vector3 side = cam->WorldToScreenPoint({5, 1, -10});
    EXPECT_NEAR(side.x, 640.0f, 1e-2f);
    EXPECT_NEAR(side.z, 5.0f, 1e-4f);
}

TEST(Camera, ScreenPointToRayGoesBackThroughTheSamePoint) {
    Engine engine;
    Camera* cam = MakeCamera("Cam", 0);
    cam->transform().SetPosition({3, 4, -6});
    cam->transform().LookAt({0, 0, 2});
    // The centre, then a point near the upper left and one near the lower right, so a swapped or
    // flipped axis would show.
    for (Vector2 s : {Vector2(640, 360), Vector2(100, 650), Vector2(1200, 30)}) {
        Vector3 origin, dir;
        cam->ScreenPointToRay(s, origin, dir);
        EXPECT_NEAR(glm::length(dir), 1.0f, 1e-5f);
        // Any distance along the ray must land on the same pixel; 7 is just one of them.
        const Vector3 p = cam->WorldToScreenPoint(origin + dir * 7.0f);
        EXPECT_NEAR(p.x, s.x, 0.05f);
        EXPECT_NEAR(p.y, s.y, 0.05f);
    }
}

TEST(Light, AnEnabledLightOverridesTheSceneLight) {
    Engine engine;
    RenderSettings::ResetToDefaults();
    RenderSettings::lightDirection = {0, -2, 0};
    RenderSettings::lightColor = Color(1, 0, 0);
    EXPECT_NEAR(Light::Direction().y, -1.0f, 1e-6f);  // normalised
    EXPECT_EQ(Light::EffectiveColor(), Color(1, 0, 0));
    GameObject* go = GameObject::Create("Sun");
    // A 90 degree pitch turns forward from +Z to -Y, so the sun shines straight down.
    go->transform().SetRotation(math::Euler(90, 0, 0));  // forward tipped down
    Light* sun = go->AddComponent<Light>();
    sun->color = Color(0, 1, 0);
    sun->intensity = 0.5f;
    EXPECT_NEAR(Light::Direction().y, -1.0f, 1e-5f);
    EXPECT_EQ(Light::EffectiveColor(), Color(0, 1, 0));
    EXPECT_FLOAT_EQ(Light::EffectiveIntensity(), 0.5f);
    sun->SetEnabled(false);
    EXPECT_EQ(Light::EffectiveColor(), Color(1, 0, 0));
    // EXPECT checks carry on after a failure, so this reset is still reached and later tests start
    // from the defaults.
    RenderSettings::ResetToDefaults();
}

}  // namespace
