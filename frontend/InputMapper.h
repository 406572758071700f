#pragma once
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "frontend/Letterbox.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Turns SDL events into the engine's input and nothing else, so that what the game does follows
// from the input alone (and a recording of it plays back the same). The mouse is touch 0 (positions
// flipped into the y-up reference frame, through the letterbox); keys map to key codes, and a game
// pad's buttons and sticks to the pad's key codes and axes. What the keys and the pad do on screen
// (focus, shortcuts, the on-screen joystick) is the UI navigation's business.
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

    static KeyCode MapKey(int sdlKeycode);
    static KeyCode MapPadButton(int sdlButton);

private:
    void OpenPad(int deviceIndex);
    void ClosePad(InputState& input);
    void ReleaseAll(InputState& input);

    Letterbox m_Box;
    bool m_Captured = false;
    bool m_KeysCaptured = false;
    Vector2 m_Pointer{640.0f, 360.0f};
    bool m_MouseDown = false;
    _SDL_GameController* m_Pad = nullptr;
};

}  // namespace engine
