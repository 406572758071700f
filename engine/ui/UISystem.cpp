#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutMemo.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// Below a visible root canvas (whose object is active), walking down: a widget shows when its
// object is active, it is enabled and every canvas on the way is enabled (Widget::IsVisible).
void CollectVisible(GameObject& go, std::vector<Widget*>& out) {
    if (Canvas* c = go.GetComponent<Canvas>(); c && !c->enabled()) return;
    for (auto& c : go.Components()) {
        if (c->IsPendingDestroy() || !c->enabled()) continue;
        if (Widget* w = ComponentCast<Widget>(c.get())) out.push_back(w);
    }
    for (Transform* child : go.transform().Children())
        if (child->gameObject().activeSelf()) CollectVisible(child->gameObject(), out);
}

// The draw order. The visible root canvases and their sorting are found again on every call (a
// world-space canvas shows only in front of the camera, and a sorting order is a plain field); the
// widgets below them are walked again only when those roots, the hierarchy (objects and components
// made, destroyed, shown, hidden, enabled, disabled) or a parent changed since: from one look of
// the bot to the next, most often none of them did.
struct DrawOrderCache {
    uint64_t hierarchy = 0;
    uint64_t parents = 0;
    std::vector<Widget*> order;
    std::vector<Canvas*> roots;
    std::vector<Canvas*> found;  // scratch: this call's roots
};
DrawOrderCache g_DrawOrder;

// Enabled event systems in the order they were enabled; the first live one is current.
std::vector<Ref<EventSystem>>& EventSystems() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

// TakesInput's last answer (asked twice a frame), kept while no object or component came, went, was
// shown, hidden, enabled or disabled, no event system was added or removed, and the input module
// that answered is not on its way out.
struct TakesInputMemo {
    bool valid = false;
    uint64_t hierarchy = 0;
    bool answer = true;
    const Component* module = nullptr;
};
TakesInputMemo g_TakesInput;

const std::vector<Widget*>& CurrentDrawOrder() {
    DrawOrderCache& cache = g_DrawOrder;
    if (!Engine::Exists()) {
        cache.order.clear();
        cache.hierarchy = 0;
        return cache.order;
    }
    const uint64_t hierarchy = Engine::HierarchyClock();
    const uint64_t parents = Transform::ParentClock();
    std::vector<Canvas*>& found = cache.found;
    found.clear();
    Engine::Get().ForEachObjectOfType<Canvas>([&](Canvas* c) {
        if (c->RootCanvas() == c && c->IsVisible()) found.push_back(c);
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (cache.hierarchy == hierarchy && cache.parents == parents && cache.roots == found) return cache.order;
    cache.hierarchy = hierarchy;
    cache.parents = parents;
    cache.roots.swap(found);
    cache.order.clear();
    for (Canvas* c : cache.roots) CollectVisible(c->gameObject(), cache.order);
    return cache.order;
}

// The nearest live widget on p's hit or above it that answers `wants`.
template <class Pred>
Widget* Handler(Widget* hit, Pred wants) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        const auto widgets = t->gameObject().GetComponents<Widget>();
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
            if ((*it)->isActiveAndEnabled() && wants(**it)) return *it;
    }
    return nullptr;
}

Widget* DragTarget(Widget* hit) {
    return Handler(hit, [](const Widget& w) { return w.AcceptsDrag(); });
}

// The first visible text with words on the object or below it, depth first (the order of
// GetComponentsInChildren), walked in place: every button on screen asks at every look.
const Text* FirstTextIn(const GameObject& go) {
    for (const auto& c : go.Components())
        if (!c->IsPendingDestroy())
            if (const Text* t = ComponentCast<Text>(c.get()); t && t->IsVisible() && !t->text.empty()) return t;
    for (const Transform* child : go.transform().Children())
        if (child->gameObject().activeSelf())
            if (const Text* t = FirstTextIn(child->gameObject())) return t;
    return nullptr;
}

std::string FirstText(Widget& w) {
    if (!w.gameObject().activeInHierarchy()) return {};
    const Text* t = FirstTextIn(w.gameObject());
    return t ? t->text : std::string();
}

// The look of `w`, when it is a T that `keep` shows, written over the next of `out`'s elements (its
// strings keep their room from the last look: the bot looks ten times a second). Whether `w` is a T.
template <class T, class Keep, class Label>
bool Put(Widget* w, std::vector<VisibleWidget<T>>& out, size_t& n, Keep keep, Label label, bool rect = true,
         bool path = true) {
    T* t = ComponentCast<T>(w);
    if (!t) return false;
    if (!keep(*t)) return true;
    if (n == out.size()) out.emplace_back();
    VisibleWidget<T>& v = out[n++];
    v.widget = t;
    v.rect = rect ? t->ScreenRect() : Rect();
    if (path)
        t->PathInto(v.path);
    else
        v.path.clear();
    label(*t, v.label);
    return true;
}

template <class T>
bool Add(Widget* w, std::vector<VisibleWidget<T>>& out, bool withLabel) {
    T* t = ComponentCast<T>(w);
    if (!t) return false;
    out.push_back({t, t->ScreenRect(), t->Path(), withLabel ? FirstText(*t) : ""});
    return true;
}

template <class T>
std::vector<VisibleWidget<T>> Collect(bool withLabel) {
    LayoutMemo memo;
    std::vector<VisibleWidget<T>> out;
    for (Widget* w : CurrentDrawOrder()) Add(w, out, withLabel);
    return out;
}

void KeepInteractable(std::vector<VisibleWidget<Button>>& buttons) {
    std::erase_if(buttons, [](const VisibleWidget<Button>& b) { return !b.widget->interactable; });
}

void KeepWithText(std::vector<VisibleWidget<Text>>& texts) {
    std::erase_if(texts, [](const VisibleWidget<Text>& t) { return t.widget->text.empty(); });
    for (auto& t : texts) t.label = t.widget->text;
}

}  // namespace

std::vector<Widget*> UISystem::DrawOrder() {
    LayoutMemo memo;
    return CurrentDrawOrder();
}

Widget* UISystem::Raycast(Vector2 p) {
    LayoutMemo memo;
    // Everything in the draw order shows.
    const auto& order = CurrentDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->HitTestShown(p)) return *it;
    return nullptr;
}

Widget* UISystem::PointerTarget(Vector2 p) {
    LayoutMemo memo;
    return Handler(Raycast(p), [](const Widget& w) { return w.AcceptsPointer(); });
}

std::vector<VisibleWidget<Button>> UISystem::VisibleButtons() {
    auto all = Collect<Button>(true);
    KeepInteractable(all);
    return all;
}

std::vector<VisibleWidget<Text>> UISystem::VisibleTexts() {
    auto all = Collect<Text>(false);
    KeepWithText(all);
    return all;
}

std::vector<VisibleWidget<Image>> UISystem::VisibleImages() {
    return Collect<Image>(false);
}
std::vector<VisibleWidget<Joystick>> UISystem::VisibleJoysticks() {
    return Collect<Joystick>(false);
}
std::vector<VisibleWidget<DragSurface>> UISystem::VisibleDragSurfaces() {
    return Collect<DragSurface>(false);
}

VisibleScreen UISystem::Look() {
    VisibleScreen screen;
    Look(screen);
    return screen;
}

void UISystem::Look(VisibleScreen& screen, const LookParts& parts) {
    LayoutMemo memo;
    // What VisibleButtons, VisibleTexts and the others give, from one walk.
    const auto any = [](const auto&) { return true; };
    const auto none = [](const auto&, std::string& label) { label.clear(); };
    size_t buttons = 0, texts = 0, images = 0, joysticks = 0, surfaces = 0;
    // A widget is at most one of the five kinds: once one takes it, the others are not asked.
    for (Widget* w : CurrentDrawOrder()) {
        const bool button = Put(
            w, screen.buttons, buttons, [](const Button& b) { return b.interactable; },
            [](Button& b, std::string& label) {
                const Text* t = b.gameObject().activeInHierarchy() ? FirstTextIn(b.gameObject()) : nullptr;
                if (t)
                    label.assign(t->text);
                else
                    label.clear();
            });
        if (button) continue;
        if (Put(
                w, screen.texts, texts, [](const Text& t) { return !t.text.empty(); },
                [](const Text& t, std::string& label) { label.assign(t.text); }, parts.textRects,
                parts.textPaths))
            continue;
        if (Put(w, screen.images, images, any, none, parts.imageRects)) continue;
        if (Put(w, screen.joysticks, joysticks, any, none)) continue;
        Put(w, screen.dragSurfaces, surfaces, any, none);
    }
    screen.buttons.resize(buttons);
    screen.texts.resize(texts);
    screen.images.resize(images);
    screen.joysticks.resize(joysticks);
    screen.dragSurfaces.resize(surfaces);
}

Button* UISystem::FindVisibleButton(const std::string& nameOrPath) {
    LayoutMemo memo;
    for (auto& b : VisibleButtons()) {
        const std::string& path = b.path;
        if (b.widget->gameObject().name == nameOrPath || path == nameOrPath) return b.widget;
        if (path.size() > nameOrPath.size() && path.ends_with(nameOrPath) &&
            path[path.size() - nameOrPath.size() - 1] == '/')
            return b.widget;
    }
    return nullptr;
}

Button* UISystem::FindReachableButton(const std::string& nameOrPath) {
    LayoutMemo memo;
    Button* b = FindVisibleButton(nameOrPath);
    return b && PointerTarget(b->ScreenRect().center()) == b ? b : nullptr;
}

// ---- event systems ----

EventSystem* UISystem::CurrentEventSystem() {
    auto& systems = EventSystems();
    std::erase_if(systems, [](const Ref<EventSystem>& r) { return !r.Get(); });
    return systems.empty() ? nullptr : systems.front().Get();
}

void UISystem::AddEventSystem(EventSystem* system) {
    RemoveEventSystem(system);
    EventSystems().emplace_back(system);
    g_TakesInput.valid = false;
}

void UISystem::RemoveEventSystem(EventSystem* system) {
    std::erase_if(EventSystems(), [system](const Ref<EventSystem>& r) { return !r.Get() || r.Get() == system; });
    g_TakesInput.valid = false;
}

bool UISystem::TakesInput() {
    TakesInputMemo& memo = g_TakesInput;
    const uint64_t now = Engine::HierarchyClock();
    if (memo.valid && memo.hierarchy == now && !(memo.module && memo.module->IsPendingDestroy())) return memo.answer;
    memo = {true, now, true, nullptr};
    EventSystem* current = CurrentEventSystem();
    if (!current) return true;
    for (const auto& c : current->gameObject().Components())
        if (!c->IsPendingDestroy())
            if (auto* m = ComponentCast<InputModule>(c.get()); m && m->isActiveAndEnabled()) {
                memo.module = m;
                return true;
            }
    memo.answer = false;
    return false;
}

// ---- dispatch ----

void UISystem::LetGoOfAll() {
    for (TouchState& s : m_Touches) {
        if (Widget* press = s.press.Get(); press && press->Interactable())
            press->OnPointerUp({s.fingerId, s.lastPosition, Vector2(0.0f), s.pressPosition, false});
        if (Widget* drag = s.drag.Get(); drag && s.dragging)
            drag->OnEndDrag({s.fingerId, s.lastPosition, Vector2(0.0f), s.pressPosition, false});
    }
    m_Touches.clear();
}

void UISystem::Began(int finger, Vector2 p) {
    std::erase_if(m_Touches, [&](const TouchState& s) { return s.fingerId == finger; });
    Widget* hit = Raycast(p);
    TouchState s;
    s.fingerId = finger;
    s.pressPosition = s.lastPosition = p;
    s.press = Handler(hit, [](const Widget& w) { return w.AcceptsPointer(); });
    s.drag = DragTarget(hit);
    m_Touches.push_back(s);
    // A control that ignores touches (disabled button) still takes this one, so nothing below reacts.
    if (Widget* w = s.press.Get(); w && w->Interactable()) w->OnPointerDown({finger, p, Vector2(0.0f), p, true});
}

void UISystem::Moved(TouchState& s, Vector2 p) {
    Vector2 delta = p - s.lastPosition;
    s.lastPosition = p;
    Widget* press = s.press.Get();
    if (press) press->OnPointerMove({s.fingerId, p, delta, s.pressPosition, PointerTarget(p) == press});
    Widget* drag = s.drag.Get();
    if (!drag || !drag->Interactable()) return;
    if (!s.dragging) {
        // A control's own drag starts at once; a list under a button waits for a real drag.
        if (drag != press && glm::length(p - s.pressPosition) < kDragThreshold) return;
        if (press && press != drag) {
            if (press->Interactable()) press->OnPointerUp({s.fingerId, p, delta, s.pressPosition, false});
            s.press.Reset();
        }
        s.eligibleForClick = false;
        s.dragging = true;
        drag->OnBeginDrag({s.fingerId, p, delta, s.pressPosition, true});
        if (!s.drag.Get()) return;
    }
    if (delta != Vector2(0.0f)) drag->OnDrag({s.fingerId, p, delta, s.pressPosition, true});
}

void UISystem::Ended(TouchState& s, Vector2 p, bool canceled) {
    if (p != s.lastPosition) Moved(s, p);
    if (Widget* press = s.press.Get(); press && press->Interactable()) {
        bool over = PointerTarget(p) == press;
        PointerEventData e{s.fingerId, p, Vector2(0.0f), s.pressPosition, over};
        press->OnPointerUp(e);
        // A click is an up over the same control it went down on.
        if (!canceled && over && s.eligibleForClick && s.press.Get() && press->Interactable()) press->OnPointerClick(e);
    }
    if (s.dragging)
        if (Widget* drag = s.drag.Get()) drag->OnEndDrag({s.fingerId, p, Vector2(0.0f), s.pressPosition, true});
}

void UISystem::DropHidden(TouchState& s, Vector2 p) {
    // A control that went away under the finger lets go of it for good, even if it comes back.
    if (Widget* press = s.press.Get(); press && !press->IsVisible()) {
        press->OnPointerUp({s.fingerId, p, Vector2(0.0f), s.pressPosition, false});
        s.press.Reset();
        s.eligibleForClick = false;
    }
    if (Widget* drag = s.drag.Get(); drag && !drag->IsVisible()) {
        if (s.dragging) drag->OnEndDrag({s.fingerId, p, Vector2(0.0f), s.pressPosition, false});
        s.drag.Reset();
        s.dragging = false;
    }
}

void UISystem::OnFrameStart() {
    if (!Engine::Exists()) return;
    if (!TakesInput()) {
        LetGoOfAll();
        return;
    }
    const std::vector<Touch> touches = Engine::Get().InputData().touches();
    // Forget touches the input no longer knows.
    std::erase_if(m_Touches, [&](const TouchState& s) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == s.fingerId; });
    });
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Began(t.fingerId, t.position);
            continue;
        }
        auto it = std::find_if(m_Touches.begin(), m_Touches.end(),
                               [&](const TouchState& s) { return s.fingerId == t.fingerId; });
        if (it == m_Touches.end()) continue;  // began before this system followed touches
        DropHidden(*it, t.position);
        if (t.phase == TouchPhase::Moved) {
            Moved(*it, t.position);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            TouchState s = *it;
            m_Touches.erase(it);
            Ended(s, t.position, t.phase == TouchPhase::Canceled);
        }
    }
}

void UISystem::OnFrameEnd() {
    if (!Engine::Exists()) return;
    // Once a frame, after everything that may press, release or disable a button and before the
    // front end draws: only the drawing reads the tint.
    const uint64_t hierarchy = Engine::HierarchyClock(), parents = Transform::ParentClock();
    if (hierarchy != m_TintHierarchy || parents != m_TintParents) {
        m_TintHierarchy = hierarchy;
        m_TintParents = parents;
        m_Tinted.clear();
        Engine::Get().ForEachObjectOfType<Button>([this](Button* b) { m_Tinted.push_back(b); });
    }
    // Nothing was destroyed since (that moves the clock); one marked for it is left out as the
    // engine's own search leaves it.
    for (Button* b : m_Tinted)
        if (!b->IsPendingDestroy() && !b->gameObject().IsPendingDestroy()) b->ApplyTint();
}

void UISystem::OnSceneUnloaded(Scene&) {
    std::erase_if(m_Touches, [](const TouchState& s) { return !s.press.Get() && !s.drag.Get(); });
}

}  // namespace engine
