/*
 * Feeds hand-made SDL events to the mapper and checks what the game side sees. Input goes from
 * Handle into an InputState and becomes readable when the next frame begins, so a frame separates
 * feeding from checking; the window actions are set at once. One fixture uses a bare InputState,
 * the other a whole engine in which keys and the pad also drive an on-screen joystick and buttons.
 * The events are plain structs, so no window or real device takes part.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UISystem.h"
#include "frontend/InputMapper.h"

using namespace engine;

namespace {

// SDL_Event is a union, so only the member that belongs to the type is filled; for motion the
// button argument is ignored. Fields not set here stay zero.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// Sets only the key code, not the scancode, so the mapping must work from keysym.sym. SDL marks
// the repeats of a held key with a nonzero repeat.
SDL_Event Key(Uint32 type, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The fixture never clears the actions, so a flag set by one event is still set at later checks in
// the same test.
class Mapper : public testing::Test {
protected:
    void Feed(const SDL_Event& e) { mapper.Handle(e, input, actions); }
    // Makes what was fed since the last call visible as this frame's state; checks on the input
    // made before it would see the old frame.
    void NextFrame() { input.BeginFrame(); }

    InputState input;
    InputMapper mapper;
    InputMapper::Actions actions;
};

TEST_F(Mapper, MouseIsTouchZeroInTheYUpReferenceFrame) {
    mapper.SetLetterbox(Letterbox::Fit(1280, 720));
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 700));
    NextFrame();
    // SDL counts y down from the top, the game up from the bottom: at scale 1, 720 - 700 = 20.
    EXPECT_EQ(input.mousePosition(), Vector2(100, 20));
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(100, 20));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Feed(Mouse(SDL_MOUSEMOTION, 200, 600));
    NextFrame();
    EXPECT_EQ(input.GetTouch(0).position, Vector2(200, 120));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 200, 600));
    NextFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // The right button is button 1, and no touch.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    NextFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(Mapper, WindowPositionsGoThroughTheLetterbox) {
    // A wide window: bars of 360 px at each side, scale 1. A tall one: scale 0.5, bars top and bottom.
    mapper.SetLetterbox(Letterbox::Fit(2000, 720));
    // The picture starts 360 px in, so this window point is its top-left corner, (0, 720) with y
    // upwards.
    Feed(Mouse(SDL_MOUSEMOTION, 360, 0));
    NextFrame();
    EXPECT_EQ(input.mousePosition(), Vector2(0, 720));
    // The scale is 640 / 1280 = 0.5, so the picture is 360 high with bars of 220. Window y 400 is
    // 180 into it, 360 in reference units, which is the middle.
    mapper.SetLetterbox(Letterbox::Fit(640, 800));
    Feed(Mouse(SDL_MOUSEMOTION, 320, 400));
    NextFrame();
    EXPECT_EQ(input.mousePosition(), Vector2(640, 360));
}

TEST_F(Mapper, APressTheOverlayTakesNeverReachesTheGame) {
    // Capture ends between press and release. The release must follow its press and be dropped
    // too, or the game would see a button let go that it never saw go down.
    mapper.SetPointerCaptured(true);
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    mapper.SetPointerCaptured(false);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
    NextFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(Mapper, KeysAndWindowShortcuts) {
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Feed(Key(SDL_KEYDOWN, SDLK_q));
    Feed(Key(SDL_KEYDOWN, SDLK_7));
    NextFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Q));
    EXPECT_TRUE(input.GetKey(KeyCode::Alpha7));
    EXPECT_FALSE(actions.toggleFullscreen);
    Feed(Key(SDL_KEYDOWN, SDLK_F11));
    // If a repeat flipped the flag again, it would read false on the next line.
    Feed(Key(SDL_KEYDOWN, SDLK_F11, true));  // held: one toggle
    EXPECT_TRUE(actions.toggleFullscreen);
    Feed(Key(SDL_KEYDOWN, SDLK_F1));
    EXPECT_TRUE(actions.toggleOverlay);
    EXPECT_FALSE(actions.toggleNetwork);
    Feed(Key(SDL_KEYDOWN, SDLK_F9));
    EXPECT_TRUE(actions.toggleNetwork);
    // Losing focus lets go of everything held.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Q is still down from above. With the mouse pressed as well, the loss of focus has a key and
    // a button to let go of.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5));
    NextFrame();
    Feed(focus);
    EXPECT_TRUE(actions.focusLost);
    // The action shows at once, but the releases reach the input state only with the next frame.
    NextFrame();
    EXPECT_FALSE(input.GetKey(KeyCode::Q));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(InputMapper::MapKey(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(InputMapper::MapKey(SDLK_F12), KeyCode::F12);
    // A key without a counterpart maps to None.
    EXPECT_EQ(InputMapper::MapKey(SDLK_CAPSLOCK), KeyCode::None);
}

// With the engine, its UI navigation and an on-screen joystick: the keys and the pad drive it.
class KeyJoystick : public testing::Test {
protected:
    KeyJoystick() {
        engine.AddSystem<UISystem>();
        engine.AddSystem<UINavigation>();
        GameObject* ui = GameObject::Create("UI");
        ui->AddComponent<Canvas>();
        GameObject* go = GameObject::Create("Stick");
        go->transform().SetParent(&ui->transform(), false);
        stick = go->AddComponent<Joystick>();
        // Anchored to the lower-left corner with the pivot in its middle, so the stick covers
        // 50..250 on both axes and a touch at (150, 150) hits its centre.
        stick->anchorMin = stick->anchorMax = {0, 0};
        stick->anchoredPosition = {150, 150};
        stick->sizeDelta = {200, 200};
        stick->onRelease.AddListener([this] { ++releases; });
        // Runs one frame before any input, so the systems have met the scene when a test feeds its
        // first event.
        engine.Frame(1.0f / 60);
    }
    void Feed(const SDL_Event& e) { mapper.Handle(e, engine.InputData(), actions); }
    void Frame() { engine.Frame(1.0f / 60); }

    Engine engine;
    InputMapper mapper;
    InputMapper::Actions actions;
    Joystick* stick = nullptr;
    int releases = 0;
};

TEST_F(KeyJoystick, WasdAndArrowsMoveTheStickAndLettingGoReleasesIt) {
    Feed(Key(SDL_KEYDOWN, SDLK_d));
    Frame();
    EXPECT_EQ(stick->axisValue, Vector2(1, 0));
    EXPECT_TRUE(stick->pressed);
    Feed(Key(SDL_KEYDOWN, SDLK_UP));
    Frame();
    // Right and up together are scaled back to length 1, so each axis is 1 / sqrt(2); diagonals
    // are not faster.
    EXPECT_NEAR(stick->axisValue.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(stick->axisValue.y, 0.7071f, 1e-4f);
    // Both keys go up within one frame, so the stick is released once and not once per key.
    Feed(Key(SDL_KEYUP, SDLK_d));
    Feed(Key(SDL_KEYUP, SDLK_UP));
    Frame();
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));
    EXPECT_FALSE(stick->pressed);
    EXPECT_EQ(releases, 1);
    // Nothing held: the stick is left alone, so a finger can use it.
    Frame();
    EXPECT_EQ(releases, 1);
}

TEST_F(KeyJoystick, AFingerOnTheStickWinsAndAHiddenStickIsNotDriven) {
    // The touch begins on the stick in one frame and moves 50 up in the next, so the stick has
    // taken hold of the finger before it is dragged.
    engine.InputData().TouchDown(1, {150, 150});
    engine.Frame(1.0f / 60);
    engine.InputData().TouchMove(1, {150, 200});
    engine.Frame(1.0f / 60);
    ASSERT_TRUE(stick->heldByTouch());
    // Remembered instead of spelled out, because what matters is that the key held next does not
    // change it.
    const Vector2 byFinger = stick->axisValue;
    Feed(Key(SDL_KEYDOWN, SDLK_a));
    Frame();
    EXPECT_EQ(stick->axisValue, byFinger);
    engine.InputData().TouchUp(1, {150, 200});
    // The first frame delivers the end of the touch; after the second the finger is gone and the
    // held key drives the stick.
    Frame();
    Frame();
    EXPECT_EQ(stick->axisValue, Vector2(-1, 0)) << "the held key takes over once the finger lifts";
    Feed(Key(SDL_KEYUP, SDLK_a));
    Frame();
    // The stick is back at rest before it is hidden. No frame runs after it is shown again, so a
    // nonzero axis could only have been written while it was hidden.
    stick->gameObject().SetActive(false);
    Feed(Key(SDL_KEYDOWN, SDLK_s));
    Frame();
    stick->gameObject().SetActive(true);
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));
}

TEST_F(KeyJoystick, PadLeftStickDrivesItPastTheDeadZoneAndItsButtonsAreKeys) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // About 9 percent of the full range of 32767, small enough to count as drift.
    axis.caxis.value = 3000;  // inside the dead zone
    Feed(axis);
    Frame();
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));
    axis.caxis.value = 32767;  // pad y grows downwards
    Feed(axis);
    Frame();
    EXPECT_NEAR(stick->axisValue.y, -1.0f, 1e-4f);
    axis.caxis.value = 0;
    Feed(axis);
    Frame();
    EXPECT_EQ(stick->axisValue, Vector2(0, 0));

    SDL_Event a{};
    a.type = SDL_CONTROLLERBUTTONDOWN;
    a.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Feed(a);
    Frame();
    EXPECT_TRUE(engine.InputData().GetKeyDown(KeyCode::PadA));
    EXPECT_FALSE(engine.InputData().GetMouseButton(0)) << "A is no tap where the pointer happens to be";
    a.type = SDL_CONTROLLERBUTTONUP;
    Feed(a);
    Frame();
    EXPECT_FALSE(engine.InputData().GetKey(KeyCode::PadA));
}

// Both buttons carry the same shortcut and lie on the same spot, so which one Esc presses depends
// on what is shown and what covers what.
TEST_F(KeyJoystick, EscPressesTheScreensPauseControlAndThenItsResume) {
    Canvas* canvas = stick->gameObject().transform().parent()->gameObject().GetComponent<Canvas>();
    auto make = [&](const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&canvas->transform(), false);
        auto* b = go->AddComponent<Button>();
        b->sizeDelta = {80, 80};
        b->shortcut = "Back";
        return b;
    };
    Button* pause = make("PauseBtn");
    Button* resume = make("Resume");
    // Hidden until the pause click shows it. Created after the pause button under the same parent,
    // it then lies on top.
    resume->gameObject().SetActive(false);
    int pauses = 0, resumes = 0;
    // Resume appears while the key press is still being handled. The same press must not click it
    // too; that would close it at once, and the next Esc would raise pauses to 2.
    pause->onClick.AddListener([&] {
        ++pauses;
        resume->gameObject().SetActive(true);
    });
    resume->onClick.AddListener([&] {
        ++resumes;
        resume->gameObject().SetActive(false);
    });
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_TRUE(engine.InputData().GetKeyDown(KeyCode::Escape)) << "the game sees the key as well";
    EXPECT_EQ(pauses, 1);
    // The key has to go up for a frame, otherwise the second press would not count as a new one.
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(pauses, 1);
    // A screen without a pause control: Esc is only the key.
    pause->gameObject().SetActive(false);
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    // Two is the total from the presses above, so this one clicked neither button.
    EXPECT_EQ(pauses + resumes, 2);
    // A panel over the whole screen covers the pause control: Esc cannot press what a click cannot reach.
    pause->gameObject().SetActive(true);
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    auto* cover = panel->AddComponent<Image>();
    cover->anchorMin = {0, 0};
    cover->anchorMax = {1, 1};
    cover->sizeDelta = {0, 0};
    // Stretched anchors with no extra size cover the whole canvas, and as the last child the image
    // lies above the pause button. Being a raycast target is what makes it stop a click, and with
    // it the shortcut.
    cover->raycastTarget = true;
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Frame();
    EXPECT_EQ(pauses + resumes, 2);
}

}  // namespace
