#include "frontend/InputMapper.h"

#include <SDL.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
float PadAxis(Sint16 v) {
    float f = static_cast<float>(v) / 32767.0f;
    return std::clamp(f, -1.0f, 1.0f);
}
Vector2 DeadZone(Vector2 v, float dz) {
    const float len = glm::length(v);
    if (len < dz) return Vector2(0.0f);
    return v * ((std::min(len, 1.0f) - dz) / (1.0f - dz) / len);
}
}  // namespace

InputMapper::~InputMapper() {
    ClosePad();
}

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

Vector2 InputMapper::Axis() const {
    Vector2 a(static_cast<float>(m_Right) - static_cast<float>(m_Left),
              static_cast<float>(m_Up) - static_cast<float>(m_Down));
    a += DeadZone(m_PadStick, kPadDeadZone);
    const float len = glm::length(a);
    return len > 1.0f ? a / len : a;
}

void InputMapper::OpenPad(int index) {
    if (m_Pad || !SDL_IsGameController(index)) return;
    m_Pad = SDL_GameControllerOpen(index);
}

void InputMapper::ClosePad() {
    if (m_Pad) SDL_GameControllerClose(m_Pad);
    m_Pad = nullptr;
    m_PadStick = m_PadPointer = Vector2(0.0f);
}

void InputMapper::ReleaseAll(InputState& input) {
    // Keys held when the window lost focus would otherwise stay down.
    m_Up = m_Down = m_Left = m_Right = false;
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (input.GetKey(static_cast<KeyCode>(k))) input.SetKey(static_cast<KeyCode>(k), false);
    if (m_MouseDown || m_PadTap) input.SetMouseButton(0, false);
    m_MouseDown = m_PadTap = false;
}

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
                if (!down && !m_MouseDown) break;
                m_MouseDown = down;
            }
            m_Pointer =
                m_Box.WindowToReference(Vector2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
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
            if (down && e.key.repeat) break;
            if (down && k == SDLK_F11) actions.toggleFullscreen = true;
            if (down && k == SDLK_F1) actions.toggleOverlay = true;
            if (down && k == SDLK_F9) actions.toggleNetwork = true;
            // A release always goes through, so nothing stays held.
            if (down && m_KeysCaptured) break;
            if (down && k == SDLK_ESCAPE) m_EscPressed = true;
            switch (k) {
                case SDLK_w:
                case SDLK_UP:
                    m_Up = down;
                    break;
                case SDLK_s:
                case SDLK_DOWN:
                    m_Down = down;
                    break;
                case SDLK_a:
                case SDLK_LEFT:
                    m_Left = down;
                    break;
                case SDLK_d:
                case SDLK_RIGHT:
                    m_Right = down;
                    break;
                default:
                    break;
            }
            const KeyCode code = MapKey(k);
            if (code != KeyCode::None) input.SetKey(code, down);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (m_Pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_Pad)) == e.cdevice.which) ClosePad();
            break;
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    m_PadStick.x = PadAxis(e.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    m_PadStick.y = -PadAxis(e.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    m_PadPointer.x = PadAxis(e.caxis.value);
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    m_PadPointer.y = -PadAxis(e.caxis.value);
                    break;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                if (down == m_PadTap) break;
                m_PadTap = down;
                input.SetMousePosition(m_Pointer);
                input.SetMouseButton(0, down);
            } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                input.SetKey(KeyCode::Escape, down);
                if (down) m_EscPressed = true;
            }
            break;
        }
        default:
            break;
    }
}

void InputMapper::Update(InputState& input, float dt) {
    if (m_EscPressed) {
        m_EscPressed = false;
        for (const char* name : kPauseControls)
            if (Button* b = UISystem::FindReachableButton(name)) {
                b->Press();
                break;
            }
    }
    const Vector2 pointerMove = DeadZone(m_PadPointer, kPadDeadZone);
    if (pointerMove != Vector2(0.0f)) {
        m_Pointer = glm::clamp(m_Pointer + pointerMove * kPointerSpeed * dt, Vector2(0.0f),
                               Vector2(Letterbox::kReferenceWidth, Letterbox::kReferenceHeight));
        input.SetMousePosition(m_Pointer);
    }

    const Vector2 axis = Axis();

    Joystick* target = nullptr;
    if (axis != Vector2(0.0f) || m_Driven) {
        const auto visible = UISystem::VisibleJoysticks();
        if (!visible.empty()) target = visible.front().widget;
    }
    // A different stick now (a new screen): let go of the old one.
    if (Joystick* old = m_Driven.Get(); old && old != target) {
        if (!old->heldByTouch() && old->axisValue != Vector2(0.0f)) old->SetAxis(Vector2(0.0f));
        m_Driven.Reset();
    }
    if (!target || target->heldByTouch()) return;
    if (axis == Vector2(0.0f) && !m_Driven) return;
    if (target->axisValue != axis) target->SetAxis(axis);
    if (axis == Vector2(0.0f))
        m_Driven.Reset();
    else
        m_Driven = target;
}

}  // namespace engine
