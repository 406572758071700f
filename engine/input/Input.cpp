#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void InputState::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= 3) return;
    m_PendingMouseBtn[button] = down;
    (down ? m_PendingMousePressed : m_PendingMouseReleased)[button] = true;
    if (button == 0 && mouseActsAsTouch) m_TouchEvents.push_back({0, m_PendingMouse, down ? 0 : 2});
}

void InputState::SetKey(KeyCode key, bool down) {
    const size_t i = Idx(key);
    if (i == 0 || i >= kKeys) return;
    m_PendingKeys[i] = down;
    (down ? m_PendingPressed : m_PendingReleased)[i] = true;
}

void InputState::SetPadAxis(PadAxis axis, float value) {
    const size_t i = static_cast<size_t>(axis);
    if (i >= kAxes) return;
    m_PendingAxes[i] = value != value ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void InputState::TouchDown(int fingerId, Vector2 p) { m_TouchEvents.push_back({fingerId, p, 0}); }
void InputState::TouchMove(int fingerId, Vector2 p) { m_TouchEvents.push_back({fingerId, p, 1}); }
void InputState::TouchUp(int fingerId, Vector2 p) { m_TouchEvents.push_back({fingerId, p, 2}); }

void InputState::BeginFrame() {
    for (size_t i = 0; i < kKeys; ++i) {
        // A press and release between two frames still shows as down this frame and up the next.
        m_KeysDown[i] = m_PendingPressed[i] && !m_Keys[i];
        m_KeysUp[i] = m_PendingReleased[i] && (m_Keys[i] || m_PendingPressed[i]) && !m_PendingKeys[i];
        m_Keys[i] = m_PendingKeys[i] || m_KeysDown[i];
        if (m_KeysDown[i] && !m_PendingKeys[i]) {
            m_PendingReleased[i] = true;  // release shows next frame
            m_KeysUp[i] = false;
            m_PendingPressed[i] = false;
            continue;
        }
        m_PendingPressed[i] = m_PendingReleased[i] = false;
    }
    for (size_t b = 0; b < 3; ++b) {
        m_MouseDown[b] = m_PendingMousePressed[b] && !m_Mouse[b];
        m_MouseUp[b] = m_PendingMouseReleased[b] && (m_Mouse[b] || m_PendingMousePressed[b]) && !m_PendingMouseBtn[b];
        m_Mouse[b] = m_PendingMouseBtn[b] || m_MouseDown[b];
        if (m_MouseDown[b] && !m_PendingMouseBtn[b]) {
            m_MouseUp[b] = false;
            m_PendingMousePressed[b] = false;
            continue;
        }
        m_PendingMousePressed[b] = m_PendingMouseReleased[b] = false;
    }
    m_MouseDelta = m_PendingMouse - m_MousePos;
    m_MousePos = m_PendingMouse;
    m_Scroll = m_PendingScroll;
    m_PendingScroll = 0.0f;
    m_Axes = m_PendingAxes;

    // Touches that ended last frame are gone; the rest are stationary until an event says otherwise.
    m_Touches.erase(std::remove_if(m_Touches.begin(), m_Touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    m_Touches.end());
    for (Touch& t : m_Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
    if (mouseActsAsTouch && m_Mouse[0] && !m_MouseDown[0] && m_MouseDelta != Vector2(0.0f))
        m_TouchEvents.push_back({0, m_MousePos, 1});
    std::vector<TouchEvent> deferred;
    for (const TouchEvent& e : m_TouchEvents) {
        auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.kind == 0) {
            if (it != m_Touches.end()) {
                deferred.push_back(e);
                continue;
            }
            m_Touches.push_back(Touch{e.fingerId, e.position, Vector2(0.0f), TouchPhase::Began});
        } else if (it != m_Touches.end()) {
            if (it->phase == TouchPhase::Ended) {
                deferred.push_back(e);
                continue;
            }
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            if (e.kind == 2) {
                // A touch that began this frame keeps Began; its end shows next frame.
                if (it->phase == TouchPhase::Began) {
                    deferred.push_back(e);
                    continue;
                }
                it->phase = TouchPhase::Ended;
            } else if (it->phase != TouchPhase::Began) {
                it->phase = TouchPhase::Moved;
            }
        }
    }
    m_TouchEvents = std::move(deferred);
}

static InputState& S() { return Engine::Get().InputData(); }
bool Input::GetKey(KeyCode k) { return S().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return S().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return S().GetKeyUp(k); }
bool Input::GetMouseButton(int b) { return S().GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { return S().GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { return S().GetMouseButtonUp(b); }
Vector2 Input::mousePosition() { return S().mousePosition(); }
int Input::touchCount() { return S().touchCount(); }
Touch Input::GetTouch(int i) { return S().GetTouch(i); }
InputState& Input::State() { return S(); }

}  // namespace engine
