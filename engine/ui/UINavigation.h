#pragma once
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class DragSurface;
class InputState;
class Joystick;

// The UI without a mouse, from the frame's keys and pad (so a recorded input plays back the same):
// - a focus moves between the controls a click could reach: Tab and Shift+Tab in reading order, the
//   arrow keys (while no joystick takes them) and the pad's d-pad by direction; Enter, Space or the
//   pad's A press it. The focus is shown once a navigation key was used and hidden by the pointer.
// - a button's `shortcut` names actions (InputBindings) that press it: "Back" (Esc and the pad's B
//   by default) closes what is open, "Pause"... The topmost reachable button wins; one press a frame.
// - the actions "MoveUp", "MoveDown", "MoveLeft", "MoveRight" and the pad's left stick drive the
//   first reachable on-screen joystick; the arrow keys too while one is reachable.
// - the pad's right stick drags the first reachable drag surface.
// Runs after the UISystem, so touches come first.
class UINavigation : public EngineSystem {
public:
    static constexpr const char* kBack = "Back";
    static constexpr float kPadDeadZone = 0.2f;
    static constexpr float kStickDragSpeed = 600.0f;  // reference pixels per second at full right stick

    // Esc and the pad's B for "Back", WASD for the moves, for the actions the game has not bound.
    UINavigation();
    void OnFrameStart() override;
    void OnSceneUnloaded(Scene& scene) override;

    static Button* Focused();
    // The focus is on screen (the front end draws its ring).
    static bool FocusShown();
    // A control takes every key for itself (a key being rebound): no navigation, no shortcuts.
    static void SetKeyCapture(bool on);
    static bool KeyCapture();
    // The keys' and left stick's direction this frame, within the unit circle.
    static Vector2 MoveAxis(const InputState& input);

private:
    void DriveJoystick(const InputState& input, bool& arrowsTaken);
    void DriveDrag(const InputState& input, float dt);
    bool Navigate(const InputState& input, bool arrowsTaken);
    bool Submit(const InputState& input);
    void Shortcuts(const InputState& input);

    Ref<Joystick> m_Driven;
    Ref<DragSurface> m_Dragged;
    Vector2 m_DragPointer{0.0f};
};

}  // namespace engine
