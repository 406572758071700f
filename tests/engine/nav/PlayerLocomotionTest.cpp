/*
 * Checks that stick input moves a player in the right direction and at the right speed, and that
 * the navigation mesh holds it in. The tests load scenery first, so that a mesh exists, then spawn
 * a player with a camera, set inputAxis or an on-screen joystick, and step the engine at 1/60 s a
 * frame. Input stays in force until it is changed, so an unhindered player covers its speed times
 * frames / 60, which the distance checks rest on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestScene.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "engine/ui/Joystick.h"

using namespace engine;
using namespace navtest;

namespace {

class PlayerLocomotionTest : public NavFixture {
protected:
    // The camera is not a child of the player and stays where it was spawned. It looks down by 30
    // degrees unless told otherwise, so the speed checks also show that its pitch does not shorten
    // the movement.
    PlayerLocomotion* SpawnPlayer(const Vector3& at, float cameraYaw, float cameraPitch = 30.0f) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().SetPosition(at + Vector3(0, 4, 0));
        cam->transform().SetRotation(math::Euler(cameraPitch, cameraYaw, 0));
        GameObject* go = GameObject::Create("Player");
        go->transform().SetPosition(at);
        auto* p = go->AddComponent<PlayerLocomotion>();
        p->cameraObject = cam;
        return p;
    }
};

// A camera yaw and a stick position (x to the right, y up) with the unit direction in the world
// that must come out.
struct Steer {
    const char* name;
    float cameraYaw;
    Vector2 axis;
    Vector3 expected;  // direction of motion
};

class PlayerSteerTest : public PlayerLocomotionTest, public ::testing::WithParamInterface<Steer> {};

TEST_P(PlayerSteerTest, MovesRelativeToTheCameraYawAndFacesItsMotion) {
    const Steer c = GetParam();
    Load(Floor);
    PlayerLocomotion* p = SpawnPlayer(Vector3(0), c.cameraYaw);
    p->inputAxis = c.axis;
    Frames(60);
    const Vector3 moved = p->transform().position();
    EXPECT_NEAR(glm::length(Vector3(moved.x, 0, moved.z)), p->moveSpeed, 0.1f) << "one second at full stick";
    // A dot product of 0.999 allows about 2.6 degrees between the two directions; the facing below
    // may be off by about 8.
    EXPECT_GT(glm::dot(glm::normalize(Vector3(moved.x, 0, moved.z)), c.expected), 0.999f);
    EXPECT_NEAR(moved.y, 0.0f, 0.1f);
    EXPECT_GT(glm::dot(p->transform().forward(), c.expected), 0.99f);
    EXPECT_TRUE(p->isMoving());
    EXPECT_NEAR(p->AnimationSpeed(), p->moveSpeed, 0.05f);
}

// In the last case a yaw of 270 makes the camera's forward -X and its right +Z, so (0.6, 0.8)
// gives 0.8 * (-1, 0, 0) + 0.6 * (0, 0, 1) = (-0.8, 0, 0.6). The axis has length 1, so that is
// still full speed.
INSTANTIATE_TEST_SUITE_P(Cameras, PlayerSteerTest,
                         ::testing::Values(Steer{"UpLookingNorth", 0, {0, 1}, {0, 0, 1}},
                                           Steer{"RightLookingNorth", 0, {1, 0}, {1, 0, 0}},
                                           Steer{"UpLookingEast", 90, {0, 1}, {1, 0, 0}},
                                           Steer{"RightLookingEast", 90, {1, 0}, {0, 0, -1}},
                                           Steer{"DownLookingSouth", 180, {0, -1}, {0, 0, 1}},
                                           Steer{"DiagonalLookingWest", 270, {0.6f, 0.8f}, {-0.8f, 0, 0.6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerLocomotionTest, APartialPushMovesSlower) {
    Load(Floor);
    PlayerLocomotion* p = SpawnPlayer(Vector3(0), 0);
    p->inputAxis = Vector2(0, 0.5f);
    Frames(60);
    EXPECT_NEAR(p->transform().position().z, p->moveSpeed * 0.5f, 0.05f);
    p->inputAxis = Vector2(0, 3.0f);  // longer than the stick reaches: full speed
    Frames(60);
    // Half a second's worth from the first push plus a full one from the second; without the limit
    // it would be 3.5.
    EXPECT_NEAR(p->transform().position().z, p->moveSpeed * 1.5f, 0.05f);
}

TEST_F(PlayerLocomotionTest, TheOnScreenJoystickDrivesItWhilePushed) {
    Load(Floor);
    PlayerLocomotion* p = SpawnPlayer(Vector3(0), 90);
    GameObject* ui = GameObject::Create("MobileInputs");
    auto* stick = ui->AddComponent<Joystick>();
    p->joystick = stick;

    stick->SetAxis(Vector2(0, 1));  // up: away from a camera looking east
    Frames(30);
    EXPECT_NEAR(p->transform().position().x, p->moveSpeed * 0.5f, 0.05f);
    EXPECT_NEAR(p->transform().position().z, 0.0f, 1e-3f);

    stick->Release();
    // Taken right after the release, so even a short coast would show.
    const Vector3 at = p->transform().position();
    Frames(30);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_FALSE(p->isMoving());

    // A hidden stick drives nothing, even if it was left pushed.
    stick->SetAxis(Vector2(1, 0));
    ui->SetActive(false);
    Frames(30);
    EXPECT_EQ(p->transform().position(), at);
}

TEST_F(PlayerLocomotionTest, WithoutInputItStandsStill) {
    Load(Floor);
    PlayerLocomotion* p = SpawnPlayer(Vector3(1, 0, 1), 0);
    const Quaternion facing = p->transform().rotation();
    Frames(60);
    // Exact on purpose: an idle player is not nudged, not even to fit the mesh's height.
    EXPECT_EQ(p->transform().position(), Vector3(1, 0, 1));
    EXPECT_EQ(p->transform().rotation(), facing);
    EXPECT_FALSE(p->isMoving());
    EXPECT_EQ(p->AnimationSpeed(), 0.0f);

    p->inputAxis = Vector2(1, 0);
    Frames(10);
    p->inputAxis = Vector2(0, 0);
    // One frame for the player to take in the zero axis before its resting place is noted.
    Frames(1);
    const Vector3 at = p->transform().position();
    Frames(60);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_FALSE(p->isMoving());
}

TEST_F(PlayerLocomotionTest, WalkingIntoTheWallItStaysOutsideIt) {
    Load(FloorAndWall);
    PlayerLocomotion* p = SpawnPlayer(Vector3(1, 0, -2), 0);
    p->inputAxis = Vector2(0, 1);
    for (int i = 0; i < 180; ++i) {
        engine.Frame(kFrame);
        // The wall's face is at z = -0.2; 0.25 is the agent's radius of about 0.3 less a small
        // tolerance. Checking each frame also catches a brief step into the wall.
        ASSERT_LE(p->transform().position().z, -0.2f - 0.25f) << "frame " << i;
    }
    EXPECT_NEAR(p->transform().position().z, -0.5f, 0.1f) << "it comes up against the wall";
    EXPECT_NEAR(p->transform().position().x, 1.0f, 0.05f);
    // The stick is still pushed, so this follows the actual movement and not the input.
    EXPECT_FALSE(p->isMoving());

    // Pushing at an angle slides it along the wall.
    p->inputAxis = Vector2(0.6f, 0.8f);
    Frames(30);
    // With the camera's yaw at 0 the stick's x part runs along the wall and is kept, while the
    // wall takes up the z part.
    EXPECT_GT(p->transform().position().x, 1.5f);
    EXPECT_LE(p->transform().position().z, -0.45f);
}

TEST_F(PlayerLocomotionTest, ItCannotWalkOffTheEdgeOfTheMesh) {
    Load(Floor);
    PlayerLocomotion* p = SpawnPlayer(Vector3(8, 0, 0), 90);
    p->inputAxis = Vector2(0, 1);
    Frames(180);
    EXPECT_LE(p->transform().position().x, 10.0f - 0.25f);
    // The floor ends at x = 10 and the mesh about 0.3 m before it, so the player stops near 9.7.
    EXPECT_GE(p->transform().position().x, 9.5f);
    EXPECT_NEAR(p->transform().position().y, 0.0f, 0.1f);
}

TEST_F(PlayerLocomotionTest, PutSomewhereElseItWalksOnFromThere) {
    Load(FloorAndWall);
    PlayerLocomotion* p = SpawnPlayer(Vector3(1, 0, -2), 0);
    p->inputAxis = Vector2(0, 1);
    // Lets the controller settle on the near side first, so that it has an old place to forget.
    Frames(10);
    // A spawn point across the wall: the controller carries on from there, not from where it was.
    p->transform().SetPosition(Vector3(1, 0, 2));
    Frames(30);
    EXPECT_NEAR(p->transform().position().z, 2.0f + p->moveSpeed * 0.5f, 0.1f);
}

}  // namespace
