#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/shell/DragRotateImage.h"

using namespace engine;

namespace {

// The character stage of the menu: a full-screen drag surface over a model.
class DragRotateStage : public ::testing::Test {
protected:
    DragRotateStage() {
        engine.AddSystem<UISystem>();
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<Canvas>();
        GameObject* surfaceGo = GameObject::Create("DragArea");
        surfaceGo->transform().SetParent(&canvasGo->transform(), false);
        drag = surfaceGo->AddComponent<DragRotateImage>();
        drag->Stretch();
        model = GameObject::Create("Model");
        model->transform().SetRotation(math::Euler(0, 90, 0));
        drag->player = model;
        Frame(0.016f);
    }
    void Frame(float dt) { engine.Frame(dt); }
    // One finger: down at `from`, then one move per step, each frame `dt` long.
    void Drag(Vector2 from, Vector2 step, int steps, float dt = 0.016f) {
        Input::State().TouchDown(1, from);
        Frame(dt);
        Vector2 p = from;
        for (int i = 0; i < steps; ++i) {
            p += step;
            Input::State().TouchMove(1, p);
            Frame(dt);
        }
        Input::State().TouchUp(1, p);
        Frame(dt);
        Frame(dt);
    }
    // The model's turn relative to where it started, as tilt (x) and spin (y) in degrees.
    Quaternion Relative() const { return glm::inverse(math::Euler(0, 90, 0)) * model->transform().rotation(); }

    Engine engine;
    DragRotateImage* drag;
    GameObject* model;
};

TEST_F(DragRotateStage, TiltStopsAtItsLimitsWhileSpinHasNone) {
    Drag({640, 100}, {0, 5}, 100, 0.05f);  // 500 px up: 1000 degrees asked
    EXPECT_EQ(drag->CurrentRotationX(), 20.0f);
    // Kept dragging, the model settles on the limit, not beyond it.
    EXPECT_NEAR(math::Angle(Relative(), math::Euler(20, 0, 0)), 0.0f, 0.5f);

    Drag({640, 600}, {0, -5}, 100);
    EXPECT_EQ(drag->CurrentRotationX(), -20.0f);

    Drag({1200, 360}, {-5, 0}, 100);  // 500 px left: +1000 degrees of spin
    EXPECT_FLOAT_EQ(drag->CurrentRotationY(), 1000.0f);
    Drag({100, 360}, {5, 0}, 100);
    EXPECT_FLOAT_EQ(drag->CurrentRotationY(), 0.0f);
}

TEST_F(DragRotateStage, EachStepIsMeasuredFromTheLastPointerPosition) {
    // Down far from where an earlier touch ended: only this touch's own movement counts.
    Drag({640, 100}, {0, 1}, 3);
    Drag({200, 500}, {0, 2}, 2);
    EXPECT_FLOAT_EQ(drag->CurrentRotationX(), (3 + 4) * 2.0f);
    EXPECT_FLOAT_EQ(drag->CurrentRotationY(), 0.0f);
}

TEST_F(DragRotateStage, TheModelBlendsTowardsTheTargetByFrameTimeTimesSpeed) {
    drag->rotationSpeed = 4.0f;
    // 0.3 s x 4 is more than 1: a single step lands on the target.
    Drag({640, 360}, {-5, 0}, 1, 0.3f);
    EXPECT_NEAR(math::Angle(Relative(), math::Euler(0, 20, 0)), 0.0f, 1e-2f);

    // Frozen time: the angles still follow the finger, the model does not move.
    Quaternion before = model->transform().rotation();
    Time::SetTimeScale(0.0f);
    Drag({640, 360}, {-5, 0}, 3);
    EXPECT_FLOAT_EQ(drag->CurrentRotationY(), 80.0f);
    EXPECT_LT(math::Angle(before, model->transform().rotation()), 1e-3f);
    Time::SetTimeScale(1.0f);
}

TEST_F(DragRotateStage, TurnsTheShortWayRound) {
    // 350 degrees of spin is 10 degrees the other way: a partial step turns a little, backwards.
    Drag({1000, 360}, {-175, 0}, 1, 0.3f);  // weight 0.6
    ASSERT_FLOAT_EQ(drag->CurrentRotationY(), 350.0f);
    float turned = math::Angle(Quaternion(1, 0, 0, 0), Relative());
    EXPECT_GT(turned, 1.0f);
    EXPECT_LT(turned, 10.0f);
    EXPECT_LT(glm::dot(Relative() * Vector3(0, 0, 1), Vector3(1, 0, 0)), 0.0f);  // nose turned to -X
}

TEST_F(DragRotateStage, ANewModelTurnsAboutTheOrientationTakenAtStart) {
    GameObject* monster = GameObject::Create("Monster");
    drag->player = monster;  // as the level director does, after the scene started
    drag->rotationSpeed = 4.0f;
    Drag({640, 360}, {0, 0.0f}, 0);
    Drag({640, 360}, {-5, 0}, 1, 0.3f);
    // The new model takes the first model's start (90 degrees) plus the spin, not its own.
    EXPECT_NEAR(math::Angle(monster->transform().rotation(), math::Euler(0, 110, 0)), 0.0f, 1e-2f);
}

// Look mode, as the hunt uses it: the model turns at once and one to one with the finger, the way
// the finger goes, starting from where the model given to it stands.
TEST_F(DragRotateStage, InLookModeTheModelFollowsTheFingerOneToOne) {
    GameObject* monster = GameObject::Create("Monster");
    monster->transform().SetRotation(math::Euler(0, -30, 0));
    drag->player = monster;
    drag->followFinger = true;
    drag->rotationSpeed = 0.2f;
    Drag({200, 360}, {40, 0}, 20);  // 800 px to the right
    EXPECT_NEAR(math::Angle(monster->transform().rotation(), math::Euler(0, -30 + 160, 0)), 0.0f, 0.05f);
    Drag({640, 300}, {0, 10}, 5);  // 50 px up: looks up 10 degrees
    EXPECT_NEAR(math::Angle(monster->transform().rotation(), math::Euler(-10, 130, 0)), 0.0f, 0.05f);
    // Keys turn through the same angles.
    drag->Turn(-40.0f, 0.0f);
    EXPECT_NEAR(math::Angle(monster->transform().rotation(), math::Euler(-10, 90, 0)), 0.0f, 0.05f);
}

TEST_F(DragRotateStage, WithoutAModelTheAnglesStillFollowAndNothingBreaks) {
    drag->player = nullptr;
    Drag({640, 360}, {3, 4}, 2);
    EXPECT_FLOAT_EQ(drag->CurrentRotationX(), 16.0f);
    EXPECT_FLOAT_EQ(drag->CurrentRotationY(), -12.0f);

    // Limits set the wrong way round give the lower one, not undefined behaviour.
    drag->minRotationX = 10.0f;
    drag->maxRotationX = -10.0f;
    Drag({640, 360}, {0, -50}, 1);
    EXPECT_EQ(drag->CurrentRotationX(), 10.0f);
}

}  // namespace

#include "engine/content/ComponentRegistry.h"

namespace {

TEST(DragRotateImageContent, DeclaresItsFieldsAfterTheDragSurfaceOnes) {
    const ComponentType* t = ComponentRegistry::Find("DragRotateImage");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->FindField("anchorMin"), nullptr);
    EXPECT_NE(t->FindField("raycastTarget"), nullptr);
    for (const char* f : {"player", "rotationSpeed", "maxRotationX", "minRotationX"})
        EXPECT_NE(t->FindField(f), nullptr) << f;
}

}  // namespace
