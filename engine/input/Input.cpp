/*
 * Turns input fed between frames into a steady picture of one frame. The setters wrap their
 * arguments in an InputEvent and pass it through Take, which journals it, to Apply, which just
 * updates pending state; Feed goes to Apply directly. BeginFrame then turns the pending state into
 * what the getters return, so game code sees no change in the middle of a frame. A press or touch
 * that begins and ends between two frames is stretched over the next ones. Input's static calls
 * forward to the engine's InputState.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"

namespace engine {

using Kind = InputEvent::Kind;

void InputState::SetMousePosition(Vector2 p) { Take({Kind::MousePosition, 0, false, p, 0.0f}); }
void InputState::SetMouseButton(int button, bool down) { Take({Kind::MouseButton, button, down, {}, 0.0f}); }
void InputState::SetKey(KeyCode key, bool down) { Take({Kind::Key, static_cast<int>(key), down, {}, 0.0f}); }
void InputState::SetPadAxis(PadAxis axis, float value) { Take({Kind::PadAxis, static_cast<int>(axis), false, {}, value}); }
void InputState::TouchDown(int fingerId, Vector2 p) { Take({Kind::TouchDown, fingerId, false, p, 0.0f}); }
void InputState::TouchMove(int fingerId, Vector2 p) { Take({Kind::TouchMove, fingerId, false, p, 0.0f}); }
void InputState::TouchUp(int fingerId, Vector2 p) { Take({Kind::TouchUp, fingerId, false, p, 0.0f}); }
void InputState::SetScroll(float dy) { Take({Kind::Scroll, 0, false, {}, dy}); }
void InputState::SetFocus(bool focused) { Take({Kind::Focus, 0, focused, {}, 0.0f}); }
void InputState::ToggleNetwork() { Take({Kind::NetworkToggle, 0, false, {}, 0.0f}); }

// Skips the closed check and the journal, so a replay can feed while the live setters are shut
// out, and is not recorded again.
void InputState::Feed(const InputEvent& e) { Apply(e); }

void InputState::Take(const InputEvent& e) {
    if (m_Closed) return;
    if (m_Journal) m_Journal->push_back(e);
    Apply(e);
}

void InputState::Apply(const InputEvent& e) {
    switch (e.kind) {
        case Kind::Key: {
            const size_t i = static_cast<size_t>(e.code);
            // Code 0 is KeyCode::None, so it is refused along with anything past the table.
            if (e.code <= 0 || i >= kKeys) return;
            // The level keeps the latest state, while the two edge flags remember that a press or
            // release happened, even if both fell between the same two frames.
            m_PendingKeys[i] = e.down;
            (e.down ? m_PendingPressed : m_PendingReleased)[i] = true;
            ListKey(i);
            return;
        }
        case Kind::MouseButton: {
            const int button = e.code;
            if (button < 0 || button >= 3) return;
            const size_t b = static_cast<size_t>(button);
            m_PendingMouseBtn[b] = e.down;
            (e.down ? m_PendingMousePressed : m_PendingMouseReleased)[b] = true;
            // The touch takes the last fed mouse position, so the position must be fed before the
            // button.
            if (button == 0 && mouseActsAsTouch) m_TouchEvents.push_back({0, m_PendingMouse, e.down ? 0 : 2});
            return;
        }
        case Kind::MousePosition: m_PendingMouse = e.position; return;
        case Kind::TouchDown: m_TouchEvents.push_back({e.code, e.position, 0}); return;
        case Kind::TouchMove: m_TouchEvents.push_back({e.code, e.position, 1}); return;
        case Kind::TouchUp: m_TouchEvents.push_back({e.code, e.position, 2}); return;
        case Kind::Scroll: m_PendingScroll += e.value; return;
        case Kind::PadAxis: {
            const size_t i = static_cast<size_t>(e.code);
            if (e.code < 0 || i >= kAxes) return;
            // Only NaN differs from itself; it reads as a centred stick.
            m_PendingAxes[i] = e.value != e.value ? 0.0f : std::clamp(e.value, -1.0f, 1.0f);
            return;
        }
        case Kind::Focus:
        case Kind::NetworkToggle: m_PendingOutside.push_back(e); return;
    }
}

void InputState::BeginFrame() {
    // What the world outside did since the last frame reaches the game inside this one, so a
    // recording plays it back at the same moment.
    std::vector<InputEvent> outside;
    // Swapped out first: a handler that feeds another focus change adds to the next frame's list,
    // not to the one being walked.
    outside.swap(m_PendingOutside);
    for (const InputEvent& e : outside) {
        if (e.kind == Kind::NetworkToggle)
            Device::SetOffline(Device::internetReachability() != NetworkReachability::NotReachable);
        else if (onFocusChanged)
            onFocusChanged(e.down);
    }
    // A key nobody fed and that was neither down nor up last frame would come out as it went in.
    m_KeysLooking.swap(m_KeysToLook);
    m_KeysToLook.clear();
    // Cleared before the loop below, which may list the same key again for the next frame.
    for (const size_t i : m_KeysLooking) m_KeyListed[i] = false;
    for (const size_t i : m_KeysLooking) {
        // The key's old share leaves the counts here and its new one is added at the end, so the
        // totals hold without scanning the whole table.
        m_KeysHeld -= m_Keys[i];
        m_KeysWentDown -= m_KeysDown[i];
        // A press and release between two frames still shows as down this frame and up the next.
        m_KeysDown[i] = m_PendingPressed[i] && !m_Keys[i];
        // A key that was held, then released and pressed again between two frames, is still held,
        // so neither edge shows.
        m_KeysUp[i] = m_PendingReleased[i] && (m_Keys[i] || m_PendingPressed[i]) && !m_PendingKeys[i];
        m_Keys[i] = m_PendingKeys[i] || m_KeysDown[i];
        // A tap between frames gives down and held now, then up and not held next frame, through
        // the release flag kept here.
        if (m_KeysDown[i] && !m_PendingKeys[i]) {
            m_PendingReleased[i] = true;  // release shows next frame
            m_KeysUp[i] = false;
            m_PendingPressed[i] = false;
        } else {
            m_PendingPressed[i] = m_PendingReleased[i] = false;
        }
        if (m_KeysDown[i] || m_KeysUp[i] || m_PendingReleased[i]) ListKey(i);
        m_KeysHeld += m_Keys[i];
        m_KeysWentDown += m_KeysDown[i];
    }
    for (size_t b = 0; b < 3; ++b) {
        m_MouseDown[b] = m_PendingMousePressed[b] && !m_Mouse[b];
        m_MouseUp[b] = m_PendingMouseReleased[b] && (m_Mouse[b] || m_PendingMousePressed[b]) && !m_PendingMouseBtn[b];
        m_Mouse[b] = m_PendingMouseBtn[b] || m_MouseDown[b];
        if (m_MouseDown[b] && !m_PendingMouseBtn[b]) {
            m_MouseUp[b] = false;
            m_PendingMousePressed[b] = false;
            // Leaves the release flag set, so the up shows next frame as it does for keys.
            continue;
        }
        m_PendingMousePressed[b] = m_PendingMouseReleased[b] = false;
    }
    m_MouseDelta = m_PendingMouse - m_MousePos;
    m_MousePos = m_PendingMouse;
    m_Scroll = m_PendingScroll;
    // Scroll is a sum per frame and starts again at zero; axes keep their last value until fed
    // anew.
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
        // Moves and ups for a finger that is not listed match neither branch below and are
        // dropped.
        auto it = std::find_if(m_Touches.begin(), m_Touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (e.kind == 0) {
            // The finger is still listed, so the new touch waits. Down, up, down between two
            // frames shows as Began, then Ended, then Began over three frames.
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
            // An up deferred below has already moved the touch, so next frame it adds nothing
            // more.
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
