/*
 * Translates each SDL event into calls on the InputState passed in, and raises flags in Actions
 * for what the caller must do itself, such as quitting or toggling fullscreen. Handle is the entry
 * point: it sends mouse positions through the letterbox, keys and pad buttons through the static
 * mapping functions, and stick values through AxisValue. The mapper keeps the open pad, the last
 * pointer position and whether the game holds the left button. Losing focus or the pad releases
 * what was held, because the matching release events may never arrive.
 */
#include "frontend/InputMapper.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
// Dividing by 32767 makes full positive deflection exactly 1. The other end, -32768, would give
// about -1.00003, so the clamp brings it back to -1.
float AxisValue(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

// Closes the pad without touching any InputState; ClosePad is the path that also clears held pad
// input.
InputMapper::~InputMapper() {
    if (m_Pad) SDL_GameControllerClose(m_Pad);
}

// Letters, digits and function keys are mapped by their distance from the start of their run, so
// KeyCode must list A to Z, Alpha0 to Alpha9 and F1 to F12 in SDL's order. SDLK_c, for instance,
// is SDLK_a + 2 and becomes KeyCode::A + 2. Keys without a mapping give None, which Handle drops.
KeyCode InputMapper::MapKey(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        // Android's back button acts as Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        default:
            return KeyCode::None;
    }
}

// Buttons not listed, such as the guide button and the stick clicks, give None and never reach the
// input.
KeyCode InputMapper::MapPadButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
        default: return KeyCode::None;
    }
}

// The first pad opened stays in use: further pads are ignored while m_Pad is set. If opening
// fails, m_Pad stays null and the next device-added event tries again.
void InputMapper::OpenPad(int index) {
    if (m_Pad || !SDL_IsGameController(index)) return;
    m_Pad = SDL_GameControllerOpen(index);
}

void InputMapper::ClosePad(InputState& input) {
    if (m_Pad) SDL_GameControllerClose(m_Pad);
    m_Pad = nullptr;
    // A pad pulled out mid-move must not leave the player walking.
    for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) input.SetPadAxis(static_cast<PadAxis>(a), 0.0f);
    // Walks the key codes from PadA to PadRightShoulder, so a pad code declared outside that run
    // would not be released here.
    for (int k = static_cast<int>(KeyCode::PadA); k <= static_cast<int>(KeyCode::PadRightShoulder); ++k)
        if (input.GetKey(static_cast<KeyCode>(k))) input.SetKey(static_cast<KeyCode>(k), false);
}

// Called by Handle on focus loss. It sends a release only for keys the input reports as held, and
// clears m_MouseDown so that a left-button release arriving later is dropped rather than sent
// twice.
void InputMapper::ReleaseAll(InputState& input) {
    // Keys held when the window lost focus would otherwise stay down.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (input.GetKey(static_cast<KeyCode>(k))) input.SetKey(static_cast<KeyCode>(k), false);
    if (m_MouseDown) input.SetMouseButton(0, false);
    m_MouseDown = false;
}

// Flags in actions are only ever set here, never cleared, so the caller must start from a fresh
// Actions or reset it once the flags have been acted on.
void InputMapper::Handle(const SDL_Event& e, InputState& input, Actions& actions) {
    switch (e.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                actions.focusLost = true;
                ReleaseAll(input);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                actions.focusGained = true;
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion is passed on even while the overlay has the mouse; capture holds back only
            // presses and the wheel.
            m_Pointer =
                m_Box.WindowToReference(Vector2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            input.SetMousePosition(m_Pointer);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // A press the overlay took is the overlay's; a release always reaches the game.
            if (down && m_Captured) break;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            if (button == 0) {
                // A left release counts only if its press reached the game. After a press the
                // overlay took, or one already ended by ReleaseAll, m_MouseDown is false and the
                // release stops here.
                if (!down && !m_MouseDown) break;
                m_MouseDown = down;
            }
            m_Pointer =
                m_Box.WindowToReference(Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            // The position is set before the button, so the press or release is recorded where it
            // happened even if no motion event came first.
            input.SetMousePosition(m_Pointer);
            input.SetMouseButton(button, down);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (!m_Captured) input.SetScroll(static_cast<float>(e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            // Key repeats sent while a key is held are dropped, so one physical press gives one
            // SetKey.
            if (down && e.key.repeat) break;
            // The shortcuts are tested before the keyboard capture check, so they still work while
            // the overlay takes typing. Without capture, the same key also goes on to the game as
            // a key code.
            if (down && k == SDLK_F11) actions.toggleFullscreen = true;
            if (down && k == SDLK_F1) actions.toggleOverlay = true;
            if (down && k == SDLK_F9) actions.toggleNetwork = true;
            // A release always goes through, so nothing stays held.
            if (down && m_KeysCaptured) break;
            const KeyCode code = MapKey(k);
            if (code != KeyCode::None) input.SetKey(code, down);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index, as OpenPad expects; for a removed one
            // it is an instance id, hence the different comparison below.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_Pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Pad)) == e.cdevice.which)
                ClosePad(input);
            break;
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    input.SetPadAxis(PadAxis::LeftX, AxisValue(e.caxis.value));
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL reports a stick pushed up as negative, so y is negated to make up
                    // positive: -32768 becomes 1.
                    input.SetPadAxis(PadAxis::LeftY, -AxisValue(e.caxis.value));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    input.SetPadAxis(PadAxis::RightX, AxisValue(e.caxis.value));
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    input.SetPadAxis(PadAxis::RightY, -AxisValue(e.caxis.value));
                    break;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const KeyCode code = MapPadButton(e.cbutton.button); code != KeyCode::None)
                input.SetKey(code, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

}  // namespace engine
