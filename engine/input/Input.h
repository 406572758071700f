#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace engine {

enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // A game pad's buttons read like keys.
    PadA, PadB, PadX, PadY, PadBack, PadStart, PadUp, PadDown, PadLeft, PadRight, PadLeftShoulder, PadRightShoulder,
    Count
};

// A game pad's sticks, each -1..1; y is up.
enum class PadAxis : int { LeftX, LeftY, RightX, RightY, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are in the 1280 x 720 reference frame, origin at the bottom left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// What the front end, the bot or a test feeds in between frames; read by game code during the frame.
class InputState {
public:
    // Feeding
    void SetMousePosition(Vector2 p);
    void SetMouseButton(int button, bool down);
    void SetKey(KeyCode key, bool down);
    void TouchDown(int fingerId, Vector2 p);
    void TouchMove(int fingerId, Vector2 p);
    void TouchUp(int fingerId, Vector2 p);
    void SetScroll(float dy);
    // Kept within -1..1.
    void SetPadAxis(PadAxis axis, float value);
    // The window gained or lost the focus: the desktop's way of leaving the app and coming back.
    void SetFocus(bool focused);
    // The network goes away, or comes back (F9 in the window).
    void ToggleNetwork();
    // The mouse's left button also acts as touch 0 (on by default).
    bool mouseActsAsTouch = true;
    // Called during the frame that applies a focus change (app-open ads listen).
    std::function<void(bool focused)> onFocusChanged;

    // Recording and playing back: with a journal every fed event is also appended to it, in order.
    void SetJournal(std::vector<InputEvent>* journal) { m_Journal = journal; }
    // Closed: feeding does nothing (a replay ignores the live window), except Feed.
    void SetClosed(bool closed) { m_Closed = closed; }
    void Feed(const InputEvent& e);

    // Applies what was fed since the last frame.
    void BeginFrame();

    // Reading
    bool GetKey(KeyCode k) const { return m_Keys[Idx(k)]; }
    bool GetKeyDown(KeyCode k) const { return m_KeysDown[Idx(k)]; }
    bool GetKeyUp(KeyCode k) const { return m_KeysUp[Idx(k)]; }
    // Whether any key is held / went down this frame: most frames touch no key at all.
    bool AnyKey() const { return m_KeysHeld > 0; }
    bool AnyKeyDown() const { return m_KeysWentDown > 0; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && m_Mouse[b]; }
    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && m_MouseDown[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && m_MouseUp[b]; }
    Vector2 mousePosition() const { return m_MousePos; }
    Vector2 mouseDelta() const { return m_MouseDelta; }
    float scrollDelta() const { return m_Scroll; }
    float GetPadAxis(PadAxis a) const { return m_Axes[static_cast<size_t>(a)]; }
    int touchCount() const { return static_cast<int>(m_Touches.size()); }
    const Touch& GetTouch(int i) const { return m_Touches.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return m_Touches; }

private:
    static size_t Idx(KeyCode k) { return static_cast<size_t>(k); }
    struct TouchEvent {
        int fingerId;
        Vector2 position;
        int kind;  // 0 down, 1 move, 2 up
    };
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> m_Keys{}, m_KeysDown{}, m_KeysUp{}, m_PendingKeys{};
    std::array<bool, kKeys> m_PendingPressed{}, m_PendingReleased{};
    // The keys the next frame must look at: fed since the last one, or down or up in it (the rest
    // stay as they are). Listed once each.
    std::vector<size_t> m_KeysToLook, m_KeysLooking;
    std::array<bool, kKeys> m_KeyListed{};
    // How many of m_Keys and m_KeysDown are set, kept as BeginFrame changes them.
    size_t m_KeysHeld = 0, m_KeysWentDown = 0;
    void ListKey(size_t i) {
        if (m_KeyListed[i]) return;
        m_KeyListed[i] = true;
        m_KeysToLook.push_back(i);
    }
    std::array<bool, 3> m_Mouse{}, m_MouseDown{}, m_MouseUp{}, m_PendingMouseBtn{}, m_PendingMousePressed{},
        m_PendingMouseReleased{};
    Vector2 m_MousePos{0.0f}, m_PendingMouse{0.0f}, m_MouseDelta{0.0f};
    float m_Scroll = 0.0f, m_PendingScroll = 0.0f;
    static constexpr size_t kAxes = static_cast<size_t>(PadAxis::Count);
    std::array<float, kAxes> m_Axes{}, m_PendingAxes{};
    std::vector<TouchEvent> m_TouchEvents;
    std::vector<Touch> m_Touches;
    std::vector<InputEvent>* m_Journal = nullptr;
    bool m_Closed = false;
    // Focus changes and network toggles fed since the last frame, applied at its start.
    std::vector<InputEvent> m_PendingOutside;

    // Nothing when closed; noted in the journal, then applied, otherwise.
    void Take(const InputEvent& e);
    void Apply(const InputEvent& e);
};

// Game code's view of the input of the current frame.
class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int i);
    static InputState& State();
};

}  // namespace engine
