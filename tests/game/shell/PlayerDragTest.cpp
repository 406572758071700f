/*
 * Feeds touch and mouse positions to a drag component and reads the tilt and turn of the separate
 * model it rotates. Each change of input is followed by a frame, because the component turns the
 * model by the movement since its last position. The expected angles are pixels times rotation
 * speed times frame time. The last test looks only at the component registry.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shell/PlayerDrag.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Brings angles reported as 0 to 360 into the range around zero: 350 becomes -10, while 180 stays
// as it is.
float Signed(float deg) {
    return deg > 180.0f ? deg - 360.0f : deg;
}

class PlayerDragTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = GameObject::Create("Model");
        drag = GameObject::Create("Drag")->AddComponent<PlayerDrag>();
        drag->playerTransform = model;
    }
    // The frame after the touch lets the component take its starting position before the first
    // move.
    void Touch(Vector2 p) {
        engine.InputData().TouchDown(0, p);
        engine.Frame(kFrame);
    }
    void Move(Vector2 p) {
        engine.InputData().TouchMove(0, p);
        engine.Frame(kFrame);
    }
    float Tilt() { return Signed(model->transform().localEulerAngles().x); }
    float Turn() { return Signed(model->transform().localEulerAngles().y); }

    Engine engine;
    GameObject* model = nullptr;
    PlayerDrag* drag = nullptr;
};

TEST_F(PlayerDragTest, DraggingUpTiltsBackALittleAndStopsAtTheLimit) {
    Touch({640, 300});
    Move({640, 310});
    EXPECT_NEAR(Tilt(), -10.0f * kFrame, 1e-3f) << "screen y is up: up gives a small negative tilt";
    EXPECT_NEAR(Turn(), 0.0f, 1e-4f);
    float y = 310;
    // Each move asks for 100/60, about 1.7 degrees, so 200 of them ask for over 300 and run far
    // past the limit.
    for (int i = 0; i < 200; ++i) Move({640, y += 100});
    EXPECT_NEAR(Tilt(), -60.0f, 1e-3f);
    // Moving 30 pixels back gives half a degree at once, which it could not if the excess beyond
    // the limit had been stored.
    Move({640, y - 30});
    EXPECT_NEAR(Tilt(), -60.0f + 30.0f * kFrame, 1e-3f) << "and comes back down at once";
}

TEST_F(PlayerDragTest, DraggingSidewaysTurnsScaledByFrameTimeWithNoRoll) {
    drag->rotationSpeed = 3.0f;
    // Starts with a roll of 15 degrees, so that the zero expected below shows the drag clearing
    // it.
    model->transform().SetLocalEulerAngles({0, 0, 15});
    Touch({100, 100});
    Move({160, 100});
    EXPECT_NEAR(Turn(), 3.0f * 60.0f * kFrame, 1e-3f);
    EXPECT_NEAR(Signed(model->transform().localEulerAngles().z), 0.0f, 1e-3f);

    // A touch that rests, or a frozen game, turns nothing.
    const Quaternion before = model->transform().localRotation();
    engine.Frame(kFrame);
    engine.TimeData().timeScale = 0.0f;
    Move({400, 400});
    EXPECT_EQ(model->transform().localRotation(), before);
}

TEST_F(PlayerDragTest, TheDragCountsFromTheLastPositionAndTheMouseActsAsAFinger) {
    // Counted from the start, the steps would be 60 and 120 pixels and turn 3 degrees instead of
    // 2.
    engine.InputData().SetMousePosition({500, 500});
    engine.InputData().SetMouseButton(0, true);
    engine.Frame(kFrame);
    engine.InputData().SetMousePosition({560, 500});
    engine.Frame(kFrame);
    engine.InputData().SetMousePosition({620, 500});
    engine.Frame(kFrame);
    EXPECT_NEAR(Turn(), 2.0f * 60.0f * kFrame, 1e-3f) << "two steps of 60 pixels, not 60 then 120";
}

}  // namespace

#include "engine/content/ComponentRegistry.h"
#include "game/shell/ShellRegistration.h"

// Both drag turners are declared for content like every other component.
TEST(DragTurnersContent, AreDeclaredWithTheirFields) {
    // Registration must come before the lookups, and the assertions stop the test before a null
    // type is used.
    RegisterShellComponents();
    const engine::ComponentType* cam = engine::ComponentRegistry::Find("CameraDragRotation");
    ASSERT_NE(cam, nullptr);
    for (const char* f : {"player", "rotationSpeed", "maxRotationAngle", "minRotationAngle"})
        EXPECT_NE(cam->FindField(f), nullptr) << f;
    const engine::ComponentType* drag = engine::ComponentRegistry::Find("PlayerDrag");
    ASSERT_NE(drag, nullptr);
    for (const char* f : {"playerTransform", "rotationSpeed", "minVerticalAngle", "maxVerticalAngle"})
        EXPECT_NE(drag->FindField(f), nullptr) << f;
}
