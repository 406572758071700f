/*
 * Runs camera moves in fixed frames and checks the pose on the way and at the end. Empty objects
 * serve as pose markers: a move blends position and rotation from one pose to another over a
 * duration in game time. CameraLerper starts from wherever the camera is, while LookAtCamera first
 * jumps to a given start, can keep facing a target and stays out of solid scenery. Poses half way
 * are compared with a tolerance, since a frame seldom falls on the exact time, but end positions
 * must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/CameraLerper.h"
#include "game/shell/LookAtCamera.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Makes an object with nothing but a pose, the rotation given in degrees; it serves as a marker or
// as the base of a camera.
GameObject* Point(const char* name, Vector3 p, Vector3 euler = Vector3(0.0f)) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPositionAndRotation(p, math::Euler(euler));
    return go;
}

class CameraMoveTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Frame(kFrame);
    }
    // The menu camera as a scene builds it: its initial pose is set before it wakes.
    CameraLerper* MenuCamera(GameObject* initial) {
        engine.BeginBuild();
        GameObject* cam = Point("Main Camera", {0, 0, 0});
        auto* lerper = cam->AddComponent<CameraLerper>();
        lerper->initialPos = initial;
        engine.EndBuild();
        return lerper;
    }

    Engine engine;
};

// No call starts the move: being created with an initial pose is enough. At 1.5 of 3 seconds the
// camera is half way, at x = 3 and 45 degrees.
TEST_F(CameraMoveTest, MenuCameraMovesToItsInitialPoseOverThreeSecondsWhenCreated) {
    GameObject* initial = Point("MenuView", {6, 0, 0}, {0, 90, 0});
    CameraLerper* lerper = MenuCamera(initial);
    Transform& cam = lerper->transform();
    Run(1.5f);
    // The camera covers about 0.033 in a frame, so 0.05 allows for one frame either way.
    ExpectNear(cam.position(), {3, 0, 0}, 0.05f);
    EXPECT_NEAR(math::Angle(cam.rotation(), math::Euler(0, 45, 0)), 0.0f, 1.0f);
    Run(1.6f);
    EXPECT_EQ(cam.position(), Vector3(6, 0, 0));
    EXPECT_NEAR(math::Angle(cam.rotation(), initial->transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(CameraMoveTest, ASecondMoveStartsWhereTheFirstLeftAndEndsExactlyOnItsOwnTarget) {
    // The initial pose is the camera's own starting point, so the move begun at creation doesn't
    // shift it before the first call.
    GameObject* initial = Point("MenuView", {0, 0, 0});
    GameObject* a = Point("CharacterSelectionLookAt", {10, 0, 0}, {0, 90, 0});
    GameObject* b = Point("MainView", {0, 4, 0}, {20, 0, 0});
    CameraLerper* lerper = MenuCamera(initial);
    Transform& cam = lerper->transform();
    lerper->LerpToTaget(a, 1.0f);
    Run(0.4f);
    // After 0.4 of a second the camera is near x = 4. The position is kept because the next move
    // must start from here and not from either marker.
    const Vector3 left = cam.position();
    EXPECT_GT(left.x, 2.0f);
    EXPECT_LT(left.x, 6.0f);

    // This overload takes a transform; the call above takes an object.
    lerper->LerpToTaget(&b->transform(), 1.0f);
    Run(0.5f);
    ExpectNear(cam.position(), (left + Vector3(0, 4, 0)) * 0.5f, 0.1f);
    Run(0.6f);
    EXPECT_EQ(cam.position(), Vector3(0, 4, 0)) << "the first move no longer pulls";
    EXPECT_NEAR(math::Angle(cam.rotation(), b->transform().rotation()), 0.0f, 1e-3f);
    // Only 2.5 seconds have passed since creation, so the three-second opening move would still be
    // pulling towards the origin if it had not been given up.
    Run(1.0f);
    EXPECT_EQ(cam.position(), Vector3(0, 4, 0));
}

TEST_F(CameraMoveTest, AMoveOfNoDurationSetsTheTargetPoseAtOnce) {
    GameObject* initial = Point("MenuView", {0, 0, 0});
    GameObject* target = Point("Target", {1, 2, 3}, {0, 30, 0});
    CameraLerper* lerper = MenuCamera(initial);
    // No frame is run before the checks, so the pose has to be set within the call.
    lerper->LerpToTaget(target, 0.0f);
    EXPECT_EQ(lerper->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(math::Angle(lerper->transform().rotation(), target->transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(CameraMoveTest, MovesStandStillWhileTheGameIsFrozen) {
    GameObject* initial = Point("MenuView", {3, 0, 0});
    CameraLerper* lerper = MenuCamera(initial);
    // Stops a third of the way, so that a camera standing still can be told from one that has
    // arrived. The five frozen seconds would be more than enough to finish the move.
    Run(1.0f);
    engine.TimeData().timeScale = 0.0f;
    // The step of the frame shows the time added in the frame before.
    engine.Frame(kFrame);
    const Vector3 at = lerper->transform().position();
    Run(5.0f);
    EXPECT_EQ(lerper->transform().position(), at);
}

TEST_F(CameraMoveTest, LookAtCameraJumpsToTheStartPoseAndFacesItsTargetAllTheWay) {
    GameObject* player = Point("Player", {0, 1, -5}, {0, 180, 0});
    GameObject* end = Point("DoorView", {8, 3, 0}, {0, -90, 0});
    GameObject* monster = Point("lookAtPoint", {4, 2, 10});
    // The camera is placed far from both poses so that the jump to the start is plain to see.
    auto* look = Point("MonsterCamera", {100, 100, 100})->AddComponent<LookAtCamera>();
    look->initialPos = player;
    look->targetPos = end;
    look->LookAtTarget = monster;

    look->LerpToTaget(look->initialPos, look->targetPos, 1.0f);
    EXPECT_EQ(look->transform().position(), Vector3(0, 1, -5)) << "first jumps to the start pose";
    // Eighty frames are about 1.33 seconds, so the facing is checked during the one-second move
    // and also after it has ended.
    for (int i = 0; i < 80; ++i) {
        engine.Frame(kFrame);
        const Vector3 toTarget = glm::normalize(monster->transform().position() - look->transform().position());
        ExpectNear(look->transform().forward(), toTarget, 1e-4f);
        // The monster walks on while the camera moves.
        monster->transform().SetPosition(monster->transform().position() + Vector3(0.05f, 0, 0));
    }
    EXPECT_EQ(look->transform().position(), Vector3(8, 3, 0));

    // Without a target the move's own orientation shows, ending on the end pose's.
    look->LookAtTarget.Reset();
    look->LerpToTaget(player, end, 0.5f);
    Run(0.25f);
    // The turn from 180 to -90 goes the short way through 270, so half way is 225 degrees.
    EXPECT_NEAR(math::Angle(look->transform().rotation(), math::Euler(0, 225, 0)), 0.0f, 2.0f);
    Run(0.5f);
    EXPECT_NEAR(math::Angle(look->transform().rotation(), end->transform().rotation()), 0.0f, 1e-3f);
}

// The hunt camera flies from the player to its post: it stops short of a wall or a piece of
// furniture in the way rather than show its inside, and passes things that move (a prop, a hider).
TEST_F(CameraMoveTest, LookAtCameraKeepsOutOfSolidScenery) {
    // The physics world is added in this test alone, as the check for scenery needs colliders to
    // test against.
    engine.AddSystem<PhysicsWorld>();
    struct Case {
        const char* what;
        bool scenery;
    } cases[] = {{"an island between the player and the post", true}, {"a prop on a rigid body", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* thing = GameObject::Create("Thing");
        thing->transform().SetPosition({0, 1, 0});
        // The box covers x from -2 to 2, y from 0 to 2 and z from -0.5 to 0.5. The straight line
        // from player to post passes through it at heights of about 1.2 to 1.5, so a plain move
        // would show its inside.
        thing->AddComponent<BoxCollider>()->SetSize(Vector3(4, 2, 1));
        thing->isStatic = c.scenery;
        // The two cases differ in these settings alone: scenery is static, while the prop has a
        // rigid body, kinematic so that it stays in the way.
        if (!c.scenery) thing->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* player = Point("Player", {0, 0.5f, -3});
        GameObject* post = Point("Post", {0, 2.5f, 4});
        auto* look = Point("MonsterCamera", {0, 5, 10})->AddComponent<LookAtCamera>();
        engine.Frame(kFrame);

        look->LerpToTaget(player, post, 1.0f);
        bool blocked = false;
        // The position is read before each frame, so the first round sees the pose right after the
        // jump. Seventy frames outlast the one-second move.
        for (int i = 0; i < 70; ++i) {
            const Vector3 at = look->transform().position();
            // The box is widened by 0.1 at the sides and the top, so a camera just touching a face
            // counts as inside too.
            const bool inside = std::abs(at.x) < 2.1f && at.y < 2.1f && std::abs(at.z) < 0.6f;
            EXPECT_FALSE(c.scenery && inside) << "inside the island at frame " << i << ", z " << at.z;
            // Player and post lie on opposite sides of z = 0, so a negative z means the camera was
            // on the player's side of the island. For the prop this is allowed and not recorded.
            blocked |= c.scenery && at.z < 0.0f;
            if (i == 0 && !c.scenery) {
                EXPECT_EQ(at, Vector3(0, 0.5f, -3)) << "a prop does not stop the camera";
            }
            engine.Frame(kFrame);
        }
        EXPECT_FALSE(blocked) << "it stayed on the post's side of the island";
        EXPECT_EQ(look->transform().position(), Vector3(0, 2.5f, 4));
        // Both cases use the same places, so the box of the first must be gone before the second
        // starts; the frame after this carries the destruction out.
        for (GameObject* go : {thing, player, post, &look->gameObject()}) Object::Destroy(go);
        engine.Frame(kFrame);
    }
}

}  // namespace
