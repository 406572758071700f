/*
 * Checks where an OrbitCameraRig puts its camera and where the camera looks. A test sets the axes,
 * lens or targets on the rig, runs one frame and reads the result from the child camera's
 * transform, so nothing is expected to move before that frame. The expected positions are the
 * followed object's position plus an offset made from three orbits, each a height and a radius.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The camera hangs under the rig's object, where the rig finds it without being told. The player
// stands away from the origin at (10, 0, 5), so an offset that forgets the target's position shows
// up.
class OrbitRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = GameObject::Create("Player");
        player->transform().SetPosition({10, 0, 5});
        rigObject = GameObject::Create("OrbitRig");
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->transform().SetParent(&rigObject->transform(), false);
        camera = camObject->AddComponent<Camera>();
        rig = rigObject->AddComponent<OrbitCameraRig>();
        rig->m_Follow = player;
        // Height first, then radius: the top orbit is 6 up and 2 out.
        rig->m_Orbits[OrbitCameraRig::Top] = {6.0f, 2.0f};
        rig->m_Orbits[OrbitCameraRig::Middle] = {3.0f, 4.0f};
        rig->m_Orbits[OrbitCameraRig::Bottom] = {1.0f, 2.0f};
    }

    Engine engine;
    GameObject* player = nullptr;
    GameObject* rigObject = nullptr;
    Camera* camera = nullptr;
    OrbitCameraRig* rig = nullptr;
};

TEST_F(OrbitRigTest, PlacesTheCameraOnTheOrbitForBothAxesAndFacesTheTarget) {
    struct Case {
        float x, y;
        Vector3 offset;
    };
    // The offset is (-r sin x, h, -r cos x), with h and r blended linearly between neighbouring
    // orbits. For x = -90 and y = 0.75, halfway from middle (3, 4) to top (6, 2) gives h = 4.5 and
    // r = 3, hence (3, 4.5, 0).
    for (Case c : {Case{0, 0.5f, {0, 3, -4}},   // behind, middle orbit
                   Case{90, 0.5f, {-4, 3, 0}},  // a quarter turn: to the target's left, heading +X
                   Case{180, 1.0f, {0, 6, 2}},  // in front, top orbit
                   Case{0, 0.0f, {0, 1, -2}},   // bottom orbit
                   Case{0, 0.25f, {0, 2, -3}},  // halfway between bottom and middle
                   Case{-90, 0.75f, {3, 4.5f, 0}}}) {
        rig->m_XAxis.Value = c.x;
        rig->m_YAxis.Value = c.y;
        engine.Frame(kFrame);
        const Transform& cam = camera->transform();
        ExpectNear(cam.position(), Vector3(10, 0, 5) + c.offset);
        ExpectNear(cam.forward(), glm::normalize(-c.offset));
    }
}

TEST_F(OrbitRigTest, HandsItsLensToTheCameraAndFollowsAMovingTarget) {
    rig->m_Lens.FieldOfView = 80.0f;
    rig->m_Lens.FarClipPlane = 120.0f;
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80.0f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 120.0f);

    rig->m_Lens.FieldOfView = 100.0f;
    player->transform().SetPosition({0, 0, 0});
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 100.0f);
    // The axes were left at their defaults, which put the camera behind the target on the middle
    // orbit.
    ExpectNear(camera->transform().position(), {0, 3, -4});

    // Aiming at a separate point (a head) instead of the feet.
    GameObject* head = GameObject::Create("Head");
    head->transform().SetPosition({0, 3, 0});
    rig->m_LookAt = head;
    engine.Frame(kFrame);
    // The camera is at height 3, level with the head, so it looks straight along +Z. Its place
    // still comes from m_Follow.
    ExpectNear(camera->transform().forward(), {0, 0, 1});
}

TEST_F(OrbitRigTest, HeadingWrapsAndHeightStaysWithinItsRange) {
    rig->m_XAxis.Value = 270.0f;
    rig->m_YAxis.Value = 3.0f;
    engine.Frame(kFrame);
    // The wrapped and clamped values are written back to the axes: 270 becomes -90 and 3 becomes
    // 1, which puts the camera on the top orbit at (2, 6, 0).
    EXPECT_NEAR(rig->m_XAxis.Value, -90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->m_YAxis.Value, 1.0f);
    ExpectNear(camera->transform().position(), Vector3(10, 0, 5) + Vector3(2, 6, 0));

    rig->m_YAxis.Value = -1.0f;
    rig->m_XAxis.Value = std::nanf("");
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(rig->m_YAxis.Value, 0.0f);
    // A NaN heading must not reach the transform, where it would spoil the position.
    EXPECT_TRUE(std::isfinite(camera->transform().position().x));
}

TEST_F(OrbitRigTest, HeadingCanCountFromTheTargetsFacing) {
    player->transform().SetRotation(math::Euler(0, 90, 0));
    rig->m_HeadingFromTarget = true;
    engine.Frame(kFrame);
    // The target's yaw of 90 is added to the untouched heading, so the offset equals that of x =
    // 90 in the table above.
    ExpectNear(camera->transform().position(), Vector3(10, 0, 5) + Vector3(-4, 3, 0));
}

TEST(OrbitRig, WithoutACameraItMovesItsOwnObjectAndWithoutATargetOnlyTheLens) {
    Engine engine;
    GameObject* target = GameObject::Create("Target");
    auto* rig = GameObject::Create("Rig")->AddComponent<OrbitCameraRig>();
    engine.Frame(kFrame);
    ExpectNear(rig->transform().position(), {0, 0, 0});
    rig->m_Follow = target;
    engine.Frame(kFrame);
    // The target stands at the origin, so the rig's position is the bare offset.
    ExpectNear(rig->transform().position(), rig->OrbitOffset());
}

}  // namespace
