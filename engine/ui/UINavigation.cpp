/*
 * Turns keys and pad into joystick axes, drags and button presses once a frame. OnFrameStart
 * drives the joystick first, because that decides whether the arrow keys are left for moving the
 * focus, then the drag surface. Navigate, Submit and Shortcuts follow, and the first that acts
 * ends the frame's work. Focus and key capture are process-wide state behind static functions,
 * while m_Driven and m_Dragged remember what this object holds and must let go of. A widget counts
 * as reachable when the pointer target at its centre is that widget.
 */
#include "engine/ui/UINavigation.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <sstream>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputBindings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutMemo.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The focus and its visibility are separate, so the pointer can hide the ring and the next
// navigation key brings it back on the same button.
struct FocusState {
    Ref<Button> focus;
    bool shown = false;
    bool capture = false;
};
FocusState& State() {
    static FocusState s;
    return s;
}

// The buttons a click could press now, in draw order (later ones on top).
std::vector<Button*> Reachable() {
    LayoutMemo memo;
    std::vector<Button*> out;
    for (const auto& b : UISystem::VisibleButtons())
        if (UISystem::PointerTarget(b.rect.center()) == b.widget) out.push_back(b.widget);
    return out;
}

// Reading order: rows from the top, left to right within a row.
std::vector<Button*> ReadingOrder(std::vector<Button*> buttons) {
    std::stable_sort(buttons.begin(), buttons.end(), [](Button* a, Button* b) {
        const Vector2 ca = a->ScreenRect().center(), cb = b->ScreenRect().center();
        if (std::abs(ca.y - cb.y) > 12.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return buttons;
}

// Null gives false, so Submit can pass an empty focus straight in.
template <class W>
bool ReachableWidget(W* w) {
    return w && UISystem::PointerTarget(w->ScreenRect().center()) == w;
}

// Rescales the rest of the range so that movement starts from zero at the edge of the dead zone.
// With a dead zone of 0.2, length 0.6 becomes 0.4 / 0.8 = 0.5, and lengths of 1 or more become 1.
// The early return also keeps a zero length out of the division.
Vector2 DeadZone(Vector2 v, float dz) {
    const float len = glm::length(v);
    if (len < dz) return Vector2(0.0f);
    return v * ((std::min(len, 1.0f) - dz) / (1.0f - dz) / len);
}

bool AnyDown(const InputState& in, std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (in.GetKeyDown(k)) return true;
    return false;
}

// Only movement or a new press counts. A mouse button or finger held still does not keep hiding
// the focus.
bool PointerActive(const InputState& in) {
    return in.mouseDelta() != Vector2(0.0f) || in.GetMouseButtonDown(0) || in.GetMouseButtonDown(1) ||
           std::any_of(in.touches().begin(), in.touches().end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Began; });
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

UINavigation::UINavigation() {
    auto fallback = [](const char* action, std::vector<KeyCode> keys) {
        // Only actions with no keys yet are filled in, so bindings the game made before this
        // object was built are kept.
        if (InputBindings::Keys(action).empty()) InputBindings::Set(action, std::move(keys));
    };
    fallback(kBack, {KeyCode::Escape, KeyCode::PadB});
    fallback("MoveUp", {KeyCode::W});
    fallback("MoveDown", {KeyCode::S});
    fallback("MoveLeft", {KeyCode::A});
    fallback("MoveRight", {KeyCode::D});
}

Button* UINavigation::Focused() {
    return State().focus.Get();
}
bool UINavigation::FocusShown() {
    return State().shown && State().focus;
}
// While this is on, the joystick and drag steps still run but with zero input, so whatever the
// keys or pad were holding is released instead of staying pushed.
void UINavigation::SetKeyCapture(bool on) {
    State().capture = on;
}
bool UINavigation::KeyCapture() {
    return State().capture;
}

// Opposite keys cancel out. Right and up together give (1, 1), which is scaled down to about
// (0.71, 0.71) so that diagonals are no faster.
Vector2 UINavigation::MoveAxis(const InputState& in) {
    const bool anyKey = in.AnyKey();
    auto held = [&](const char* action) { return anyKey && InputBindings::Held(in, action) ? 1.0f : 0.0f; };
    Vector2 a(held("MoveRight") - held("MoveLeft"), held("MoveUp") - held("MoveDown"));
    a += DeadZone(Vector2(in.GetPadAxis(PadAxis::LeftX), in.GetPadAxis(PadAxis::LeftY)), kPadDeadZone);
    const float len = glm::length(a);
    return len > 1.0f ? a / len : a;
}

void UINavigation::OnSceneUnloaded(Scene&) {
    m_Driven.Reset();
    m_Dragged.Reset();
}

void UINavigation::OnFrameStart() {
    if (!Engine::Exists()) return;
    const InputState& in = Engine::Get().InputData();
    FocusState& s = State();
    // A focused button that gets hidden loses the focus for good, even if it shows again later.
    if (s.focus && !s.focus->IsVisible()) s.focus.Reset();
    if (PointerActive(in)) s.shown = false;
    if (!UISystem::TakesInput()) return;

    bool arrowsTaken = false;
    DriveJoystick(in, arrowsTaken);
    DriveDrag(in, Time::unscaledDeltaTime());
    if (s.capture) return;
    if (Navigate(in, arrowsTaken)) return;
    if (Submit(in)) return;
    Shortcuts(in);
}

// Picks the first reachable joystick, adds the arrow keys to MoveAxis, releases a previously
// driven stick if the target changed, then sets the new axis. arrowsTaken tells Navigate to leave
// the arrow keys alone.
void UINavigation::DriveJoystick(const InputState& in, bool& arrowsTaken) {
    // Nothing to drive and nothing to let go of: the stick matters only to the arrows.
    bool arrowHeld = false;
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::UpArrow, KeyCode::DownArrow})
        arrowHeld = arrowHeld || in.GetKey(k) || in.GetKeyDown(k);
    // Reporting the arrows as free without looking for a joystick is harmless here, because none
    // of them is held or went down this frame.
    if (!m_Driven && !arrowHeld && (State().capture || MoveAxis(in) == Vector2(0.0f))) {
        arrowsTaken = false;
        return;
    }
    Joystick* target = nullptr;
    for (const auto& j : UISystem::VisibleJoysticks())
        if (ReachableWidget(j.widget)) {
            target = j.widget;
            break;
        }
    arrowsTaken = target != nullptr;
    Vector2 axis = State().capture ? Vector2(0.0f) : MoveAxis(in);
    if (target && !State().capture) {
        const float r = (in.GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (in.GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
        const float u = (in.GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (in.GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
        // MoveAxis is already within the unit circle, but the arrows can push the sum past it: D
        // and the right arrow add up to 2 and are brought back to 1.
        axis += Vector2(r, u);
        const float len = glm::length(axis);
        if (len > 1.0f) axis /= len;
    }
    // A different stick now (a new screen, a panel over it): let go of the old one.
    if (Joystick* old = m_Driven.Get(); old && old != target) {
        // A stick under a finger keeps its axis, since the touch is in charge of it.
        if (!old->heldByTouch() && old->axisValue != Vector2(0.0f)) old->SetAxis(Vector2(0.0f));
        m_Driven.Reset();
    }
    if (!target || target->heldByTouch()) return;
    // With no input and nothing driven, the stick's axis may come from elsewhere and is not
    // overwritten with zero.
    if (axis == Vector2(0.0f) && !m_Driven) return;
    if (target->axisValue != axis) target->SetAxis(axis);
    // Zero has just been sent to the stick, so it can be forgotten. Later idle frames then leave
    // it alone.
    if (axis == Vector2(0.0f))
        m_Driven.Reset();
    else
        m_Driven = target;
}

// Plays the right stick as a finger: down and begin when it leaves the dead zone, a drag each
// frame while it is pushed, end and up when it returns. m_Dragged marks a drag in progress and
// m_DragPointer is the imaginary finger's place.
void UINavigation::DriveDrag(const InputState& in, float dt) {
    const Vector2 stick = State().capture ? Vector2(0.0f)
                                          : DeadZone(Vector2(in.GetPadAxis(PadAxis::RightX), in.GetPadAxis(PadAxis::RightY)),
                                                     kPadDeadZone);
    DragSurface* surface = m_Dragged.Get();
    if (!surface && stick != Vector2(0.0f)) {
        for (const auto& d : UISystem::VisibleDragSurfaces())
            if (ReachableWidget(d.widget) && !d.widget->dragging()) {
                surface = d.widget;
                break;
            }
        if (!surface) return;
        m_Dragged = surface;
        m_DragPointer = surface->ScreenRect().center();
        PointerEventData e;
        e.fingerId = -2;  // no finger: the pad's stick
        e.position = e.pressPosition = m_DragPointer;
        e.over = true;
        surface->OnPointerDown(e);
        // There is no return after this, so the first drag step follows in the same frame.
        surface->OnBeginDrag(e);
    }
    if (!surface) return;
    PointerEventData e;
    e.fingerId = -2;
    e.pressPosition = surface->ScreenRect().center();
    e.over = true;
    // Key capture also ends the drag, as it makes the stick read zero. A surface that was hidden
    // still gets its end and up, so it is not left dragging.
    if (stick == Vector2(0.0f) || !surface->IsVisible()) {
        e.position = m_DragPointer;
        surface->OnEndDrag(e);
        surface->OnPointerUp(e);
        m_Dragged.Reset();
        return;
    }
    // A full push over a frame of 1/60 second moves 10 pixels. The point is not held inside the
    // surface, so a long push keeps on dragging.
    e.delta = stick * kStickDragSpeed * dt;
    m_DragPointer += e.delta;
    e.position = m_DragPointer;
    surface->OnDrag(e);
}

// Returns true whenever a navigation key went down, even if the focus could not move, so that the
// key does nothing else this frame. With several directions at once the last test wins: up and
// right together go right.
bool UINavigation::Navigate(const InputState& in, bool arrowsTaken) {
    Vector2 dir(0.0f);
    if (in.GetKeyDown(KeyCode::PadUp) || (!arrowsTaken && in.GetKeyDown(KeyCode::UpArrow))) dir = {0, 1};
    if (in.GetKeyDown(KeyCode::PadDown) || (!arrowsTaken && in.GetKeyDown(KeyCode::DownArrow))) dir = {0, -1};
    if (in.GetKeyDown(KeyCode::PadLeft) || (!arrowsTaken && in.GetKeyDown(KeyCode::LeftArrow))) dir = {-1, 0};
    if (in.GetKeyDown(KeyCode::PadRight) || (!arrowsTaken && in.GetKeyDown(KeyCode::RightArrow))) dir = {1, 0};
    const bool tab = in.GetKeyDown(KeyCode::Tab);
    if (dir == Vector2(0.0f) && !tab) return false;

    FocusState& s = State();
    const std::vector<Button*> order = ReadingOrder(Reachable());
    if (order.empty()) {
        s.focus.Reset();
        return true;
    }
    // An empty focus, or one that is no longer reachable, is not found here and is handled as a
    // fresh start.
    auto at = std::find(order.begin(), order.end(), s.focus.Get());
    // The first key only shows where the focus is (or puts it on the first control).
    if (at == order.end() || !s.shown) {
        s.focus = at == order.end() ? order.front() : *at;
        s.shown = true;
        return true;
    }
    if (tab) {
        const bool back = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
        const long n = static_cast<long>(order.size());
        // Going back adds n - 1 instead of subtracting 1, which keeps the index from turning
        // negative: from 0 of 4 buttons, 3 % 4 gives the last one.
        const long i = (at - order.begin() + (back ? n - 1 : 1)) % n;
        s.focus = order[static_cast<size_t>(i)];
        return true;
    }
    // By direction: the nearest control that way, straying sideways counting double.
    const Vector2 from = (*at)->ScreenRect().center();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : order) {
        if (b == *at) continue;
        const Vector2 d = b->ScreenRect().center() - from;
        const float along = glm::dot(d, dir);
        // Controls behind the focus or level with it are skipped, so a press to the right cannot
        // pick one straight above.
        if (along <= 1.0f) continue;
        const float aside = std::abs(dir.x != 0.0f ? d.y : d.x);
        // A button 100 along and 30 aside scores 160, so one 150 straight ahead wins.
        const float score = along + 2.0f * aside;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) s.focus = best;
    return true;
}

bool UINavigation::Submit(const InputState& in) {
    FocusState& s = State();
    if (!s.shown || !AnyDown(in, {KeyCode::Return, KeyCode::Space, KeyCode::PadA})) return false;
    Button* b = s.focus.Get();
    // Returning false lets Shortcuts still use the key when the focused button is covered or
    // disabled.
    if (!ReachableWidget(b) || !b->interactable) return false;
    b->Press();
    return true;
}

void UINavigation::Shortcuts(const InputState& in) {
    // Most frames press no key: then no shortcut can fire, and nothing needs walking. On the others,
    // only the buttons whose shortcut went down are tested for reach.
    if (!in.AnyKeyDown()) return;
    std::vector<Button*> pressed;
    for (Widget* w : UISystem::DrawOrder()) {
        Button* b = ComponentCast<Button>(w);
        if (!b || !b->interactable || b->shortcut.empty()) continue;
        for (const std::string& action : Words(b->shortcut))
            if (InputBindings::Pressed(in, action)) {
                pressed.push_back(b);
                // One match is enough. Without the break, a button with two of its actions pressed
                // would be listed twice.
                break;
            }
    }
    // The list is in draw order, so walking it backwards tries the topmost button first.
    for (auto it = pressed.rbegin(); it != pressed.rend(); ++it)
        if (ReachableWidget(*it)) {
            (*it)->Press();
            // Stops after one press, so that closing a panel does not also trigger the button
            // beneath it.
            return;
        }
}

}  // namespace engine
