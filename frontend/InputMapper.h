#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "frontend/Letterbox.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Joystick;

// Turns SDL events into the engine's input. The mouse is touch 0 (positions flipped into the y-up
// reference frame, through the letterbox); WASD and the arrow keys, and a game pad's left stick,
// drive the first visible on-screen joystick; the pad's A button taps where the pointer is (its right
// stick moves the pointer), B and Start are Esc. Esc is also the pause control where a screen has
// one: it presses the "Resume" button, else the "PauseBtn" (so it toggles), where a click could reach it.
class InputMapper {
public:
    struct Actions {
        bool quit = false;
        bool toggleFullscreen = false;
        bool toggleOverlay = false;
        bool toggleNetwork = false;  // F9: the network comes and goes, to see the game offline
        bool focusLost = false;
        bool focusGained = false;
    };
    static constexpr float kPadDeadZone = 0.2f;
    static constexpr float kPointerSpeed = 900.0f;  // reference pixels per second at full right stick
    // The controls Esc presses, first visible one wins.
    static constexpr const char* kPauseControls[] = {"Resume", "PauseBtn"};

    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    void SetLetterbox(const Letterbox& box) { m_Box = box; }
    // While the debug overlay has the mouse, the game does not get it.
    void SetPointerCaptured(bool captured) { m_Captured = captured; }
    // While the overlay takes typing (its filter box), keys other than F1 and F11 stay out of the game.
    void SetKeyboardCaptured(bool captured) { m_KeysCaptured = captured; }

    void Handle(const SDL_Event& e, InputState& input, Actions& actions);
    // Once per frame after the events: moves the pad pointer and drives the on-screen joystick.
    void Update(InputState& input, float dt);

    // The keys' and pad's combined direction, within the unit circle.
    Vector2 Axis() const;
    static KeyCode MapKey(int sdlKeycode);

private:
    void OpenPad(int deviceIndex);
    void ClosePad();
    void ReleaseAll(InputState& input);

    Letterbox m_Box;
    bool m_Captured = false;
    bool m_KeysCaptured = false;
    bool m_Up = false, m_Down = false, m_Left = false, m_Right = false;
    Vector2 m_PadStick{0.0f}, m_PadPointer{0.0f};
    Vector2 m_Pointer{640.0f, 360.0f};
    bool m_MouseDown = false, m_PadTap = false;
    bool m_EscPressed = false;
    _SDL_GameController* m_Pad = nullptr;
    Ref<Joystick> m_Driven;
};

}  // namespace engine
