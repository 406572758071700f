/*
 * Feeds pointer positions to the drag controller frame by frame and reads the resulting tilt and
 * heading of a separate target object. A press only marks where the drag begins; each later frame
 * turns the target by the movement since the frame before, with tilt held between two limits.
 * Mouse and touch are both covered, so each input change has to be followed by a frame before the
 * angles are read.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shell/CameraDragRotation.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Angles above 180 are read as negative, so a tilt of 340 becomes -20 and can be compared with the
// limits.
float Signed(float deg) {
    return deg > 180.0f ? deg - 360.0f : deg;
}

class DragRotationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The controller turns another object and not its own, and the target is assigned before
        // the first frame runs.
        target = GameObject::Create("Rig");
        drag = GameObject::Create("DragController")->AddComponent<CameraDragRotation>();
        drag->player = target;
    }
    InputState& In() { return engine.InputData(); }
    void Press(Vector2 p) {
        In().SetMousePosition(p);
        In().SetMouseButton(0, true);
        engine.Frame(kFrame);
    }
    void MoveTo(Vector2 p) {
        In().SetMousePosition(p);
        engine.Frame(kFrame);
    }
    float Tilt() { return Signed(target->transform().eulerAngles().x); }
    float Heading() { return Signed(target->transform().eulerAngles().y); }

    Engine engine;
    GameObject* target = nullptr;
    CameraDragRotation* drag = nullptr;
};

TEST_F(DragRotationTest, DraggingTurnsByTwoDegreesAPixelAndTiltStaysWithinLimits) {
    Press({500, 300});
    EXPECT_EQ(target->transform().rotation(), Quaternion(1, 0, 0, 0)) << "the press only marks the origin";
    MoveTo({510, 300});
    EXPECT_NEAR(Heading(), -20.0f, 1e-3f) << "dragging right turns left about the up axis";
    EXPECT_NEAR(Tilt(), 0.0f, 1e-3f);
    MoveTo({510, 305});
    EXPECT_NEAR(Tilt(), 10.0f, 1e-2f) << "screen y is up: dragging up tilts by +2 degrees a pixel";
    MoveTo({510, 315});
    // Ten pixels more would bring the tilt from 10 to 30, so it stops at 20.
    EXPECT_NEAR(Tilt(), 20.0f, 1e-3f) << "held at maxRotationAngle";
    MoveTo({510, 280});
    // Down by 35 pixels is -70 degrees; from 20 that would be -50, so it stops at -20.
    EXPECT_NEAR(Tilt(), -20.0f, 1e-3f) << "held at minRotationAngle";

    // Letting go and pressing elsewhere does not jump.
    In().SetMouseButton(0, false);
    engine.Frame(kFrame);
    const Quaternion before = target->transform().rotation();
    // The pointer is 410 pixels left of where it was. Measured from the old origin that would be a
    // turn of 820 degrees.
    Press({100, 600});
    EXPECT_EQ(target->transform().rotation(), before);
}

TEST_F(DragRotationTest, NoDragEverLeavesRoll) {
    // A fixed seed makes each run take the same path, so a failure can be repeated.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> step(-25.0f, 25.0f);
    Vector2 p{640, 360};
    Press(p);
    for (int i = 0; i < 400; ++i) {
        // A step of up to 25 pixels is up to 50 degrees, more than the whole 40 degrees of tilt
        // allowed, so the path runs into both limits again and again.
        p += Vector2(step(rng), step(rng));
        MoveTo(p);
        const Transform& t = target->transform();
        // No roll: the right axis stays level.
        ASSERT_NEAR(t.right().y, 0.0f, 1e-4f) << "after drag " << i;
        ASSERT_GE(Tilt(), -20.0f - 1e-3f);
        ASSERT_LE(Tilt(), 20.0f + 1e-3f);
    }
}

TEST_F(DragRotationTest, AFastDragUpDoesNotSpinTheObjectRound) {
    target->transform().SetEulerAngles({0, 30, 0});
    Press({640, 100});
    // Past 90 degrees the same rotation can be read back as a smaller tilt with the heading turned
    // by 180. The limit therefore has to act on the summed angle, and the heading must still be
    // 30.
    MoveTo({640, 160});  // 120 degrees of tilt in one frame
    EXPECT_NEAR(Tilt(), 20.0f, 1e-3f);
    EXPECT_NEAR(Heading(), 30.0f, 1e-3f);
}

TEST_F(DragRotationTest, TheFirstFingerDragsToo) {
    // The mouse is kept from acting as a touch, so only the finger can cause the turn. Ten pixels
    // to the left give +20 degrees.
    In().mouseActsAsTouch = false;
    In().TouchDown(0, {300, 300});
    engine.Frame(kFrame);
    In().TouchMove(0, {290, 300});
    engine.Frame(kFrame);
    EXPECT_NEAR(Heading(), 20.0f, 1e-3f);
    In().TouchUp(0, {290, 300});
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // The new touch lands 510 pixels from where the old one ended, so a kept origin would show as
    // a turn of 1020 degrees.
    In().TouchDown(0, {800, 300});
    engine.Frame(kFrame);
    EXPECT_NEAR(Heading(), 20.0f, 1e-3f) << "a new touch only marks the origin";
}

}  // namespace
