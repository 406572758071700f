/*
 * Works out where a widget lies on screen, whether it shows, what clips it, whether a point hits
 * it and what its path is, all by walking up the transform parents. Layout is the shared route for
 * rectangles and scales: it asks Compute, which asks ParentLayout, which calls the parent widget's
 * Layout in turn until a canvas or the reference frame ends the climb. An open LayoutMemo scope
 * lets each widget keep its result and path, so ancestors shared by many widgets are worked out
 * once.
 */
#include "engine/ui/Widget.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutMemo.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

// The nearest object above `t` that holds a widget or a canvas.
GameObject* LayoutParent(const Transform& t, Widget*& widget, Canvas*& canvas) {
    widget = nullptr;
    canvas = nullptr;
    // Starts at the parent, so components on the object of `t` itself don't count. One object may
    // hold both kinds, and then both pointers are set.
    for (Transform* p = t.parent(); p; p = p->parent()) {
        widget = p->gameObject().GetComponent<Widget>();
        canvas = p->gameObject().GetComponent<Canvas>();
        if (widget || canvas) return &p->gameObject();
    }
    return nullptr;
}

bool IsRootCanvas(const Canvas* c) {
    return c && c->RootCanvas() == c;
}

}  // namespace

Widget::Widget() = default;

const Widget::LayoutLinks& Widget::Links() const {
    LayoutLinks& l = m_Links;
    // Which objects above hold a widget or a canvas changes only with the parents or the components
    // (made or destroyed), not when something moves.
    const uint64_t hierarchy = Engine::HierarchyClock(), parents = Transform::ParentClock();
    const auto going = [](const Component* c) { return c && c->IsPendingDestroy(); };
    // The clocks are compared first, so the kept pointers are read only while nothing in the
    // hierarchy has moved on. The destroy check covers a component already marked to go.
    if (l.hierarchy == hierarchy && l.parents == parents && !going(l.own) && !going(l.parentWidget) &&
        !going(l.parentCanvas))
        return l;
    l.hierarchy = hierarchy;
    l.parents = parents;
    l.own = gameObject().GetComponent<Canvas>();
    l.hasParent = LayoutParent(transform(), l.parentWidget, l.parentCanvas) != nullptr;
    return l;
}

void Widget::ParentLayout(Rect& rect, Vector2& scale) const {
    const LayoutLinks& l = Links();
    Widget* w = l.parentWidget;
    Canvas* c = l.parentCanvas;
    // With no widget or canvas above, the full reference frame at scale 1 stands in, so a loose
    // widget still gets a usable rectangle.
    if (!l.hasParent) {
        rect = {0.0f, 0.0f, Canvas::kReferenceWidth, Canvas::kReferenceHeight};
        scale = Vector2(1.0f);
    } else if (w) {
        w->Layout(rect, scale);
    } else {
        rect = c->ScreenRect();
        scale = Vector2(c->ScreenScale());
    }
}

void Widget::Layout(Rect& rect, Vector2& scale) const {
    const uint64_t memo = LayoutMemo::Current();
    // Scope 0 means no scope is open, and it is also the starting value of m_MemoScope, so it must
    // never count as a match. An anchor or size changed while a scope is open shows only in a
    // later scope or outside one.
    if (memo != 0 && m_MemoScope == memo) {
        rect = m_MemoRect;
        scale = m_MemoScale;
        return;
    }
    Compute(rect, scale);
    if (memo != 0) {
        m_MemoScope = memo;
        m_MemoRect = rect;
        m_MemoScale = scale;
    }
}

void Widget::Compute(Rect& rect, Vector2& scale) const {
    // A widget on a root canvas's own object is the canvas's rectangle.
    Canvas* own = Links().own;
    // Only a root canvas ends the climb here; a widget beside a nested canvas is laid out from its
    // anchors like any other.
    if (IsRootCanvas(own)) {
        rect = own->ScreenRect();
        scale = Vector2(own->ScreenScale());
        return;
    }
    Rect parent;
    Vector2 parentScale;
    ParentLayout(parent, parentScale);
    // Example: in a 1280 x 720 parent at scale 1, both anchors at 0.5 give the point (640, 360). A
    // sizeDelta of 100 x 100 with a local scale of 2 makes the size 200 x 200, and a centred pivot
    // puts the lower corner at (540, 260).
    Vector2 aMin = parent.min() + anchorMin * parent.size();
    Vector2 aMax = parent.min() + anchorMax * parent.size();
    Vector2 size = (aMax - aMin) + sizeDelta * parentScale;
    // Taken from the anchors' span before the local scale is applied, so scaling grows the
    // rectangle around a pivot that stays put.
    Vector2 pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition * parentScale;
    Vector2 local(transform().localScale());
    size *= local;
    scale = parentScale * local;
    Vector2 lo = pivotPoint - pivot * size;
    rect = {lo.x, lo.y, size.x, size.y};
}

Rect Widget::ScreenRect() const {
    Rect r;
    Vector2 s;
    Layout(r, s);
    return r;
}

Vector2 Widget::ScreenScale() const {
    Rect r;
    Vector2 s;
    Layout(r, s);
    return s;
}

Rect Widget::ParentRect() const {
    Rect r;
    Vector2 s;
    ParentLayout(r, s);
    return r;
}

Vector2 Widget::ParentScale() const {
    Rect r;
    Vector2 s;
    ParentLayout(r, s);
    return s;
}

Vector2 Widget::RectSize() const {
    Rect parent;
    Vector2 parentScale;
    ParentLayout(parent, parentScale);  // one walk up the parents for both
    // The anchors' share is in screen pixels and sizeDelta in layout units, so the share is
    // divided by the parent's scale. A 1280 pixel parent at scale 2, stretched fully with a
    // sizeDelta of -20, gives 640 - 20 = 620.
    Vector2 stretch = (anchorMax - anchorMin) * parent.size();
    Vector2 s = parentScale;
    // A parent scaled to zero would otherwise divide by zero.
    s.x = s.x != 0.0f ? s.x : 1.0f;
    s.y = s.y != 0.0f ? s.y : 1.0f;
    return sizeDelta + stretch / s;
}

void Widget::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

Widget* Widget::ParentWidget() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (Widget* w = p->gameObject().GetComponent<Widget>()) return w;
    return nullptr;
}

Canvas* Widget::GetCanvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Widget::IsVisible() const {
    if (!isActiveAndEnabled()) return false;
    Canvas* root = nullptr;
    // One disabled canvas anywhere above hides the widget. The walk goes to the top, so `root`
    // ends as the outermost canvas; without one the widget does not show.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
            if (!c->enabled()) return false;
            root = c;
        }
    }
    return root && root->IsVisible();
}

bool Widget::ClipRect(Rect& out) const {
    bool clipped = false;
    // Begins at the parent, so a scroll view does not clip itself. Nested views narrow the result
    // to their overlap, and `out` is left untouched when false is returned.
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        ScrollRect* view = p->gameObject().GetComponent<ScrollRect>();
        if (!view || !view->enabled()) continue;
        Rect r = view->ScreenRect();
        out = clipped ? out.Intersect(r) : r;
        clipped = true;
    }
    return clipped;
}

bool Widget::HitTest(Vector2 p) const {
    return raycastTarget && IsVisible() && HitTestShown(p);
}

bool Widget::HitTestShown(Vector2 p) const {
    if (!raycastTarget) return false;
    if (!ScreenRect().Contains(p)) return false;
    Rect clip;
    // ClipRect fills `clip` before Contains reads it, so the order of the two matters.
    return !ClipRect(clip) || clip.Contains(p);
}

std::string Widget::Path() const {
    const uint64_t memo = LayoutMemo::Current();
    if (memo == 0) return WalkPath();
    return MemoPath(memo);
}

void Widget::PathInto(std::string& out) const {
    const uint64_t memo = LayoutMemo::Current();
    if (memo == 0) {
        out = WalkPath();
        return;
    }
    out.assign(MemoPath(memo));
}

const std::string& Widget::MemoPath(uint64_t memo) const {
    // Inside one look a parent's path is asked for again and again: build on the one kept. From one
    // look to the next the kept path is checked against the names (no copy made) and built again
    // only where one of them changed.
    struct Memo {
        // A struct local to the member function can reach the private memo fields of other
        // widgets, which the climb to the parent needs.
        static const std::string& Of(const Widget& w, uint64_t scope) {
            if (w.m_PathScope == scope) return w.m_MemoPath;
            const Transform* parent = w.transform().parent();
            const Widget* above = parent ? parent->gameObject().GetComponent<Widget>() : nullptr;
            std::string& path = w.m_MemoPath;
            if (above) {
                // The parent's path is brought up to date first, as the comparison below relies on
                // it. `head` refers to the parent's own string, so clearing `path` leaves it
                // intact.
                const std::string& head = Of(*above, scope);
                const std::string& name = w.gameObject().name;
                // The length test comes first and keeps the reads after it in range:
                // "Canvas/Panel" and "Play" need 12 + 1 + 4 = 17 characters.
                const bool same = path.size() == head.size() + 1 + name.size() &&
                                  path.compare(0, head.size(), head) == 0 && path[head.size()] == '/' &&
                                  path.compare(head.size() + 1, name.size(), name) == 0;
                if (!same) {
                    path.clear();
                    path.reserve(head.size() + 1 + name.size());
                    path.append(head).append(1, '/').append(name);
                }
            } else if (!Spells(w.transform(), path)) {
                path = w.WalkPath();
            }
            w.m_PathScope = scope;
            return path;
        }
        // Whether `path` is the names from the root down to `t`, joined by '/'.
        static bool Spells(const Transform& t, const std::string& path) {
            // Matches from the back, `end` being what is still unmatched. For "Canvas/Play" it
            // goes from 11 to 7 after "Play", to 6 after the slash and to 0 after "Canvas";
            // anything left over means a mismatch.
            size_t end = path.size();
            for (const Transform* x = &t; x; x = x->parent()) {
                const std::string& n = x->gameObject().name;
                if (n.size() > end || path.compare(end - n.size(), n.size(), n) != 0) return false;
                end -= n.size();
                if (x->parent()) {
                    if (end == 0 || path[end - 1] != '/') return false;
                    --end;
                }
            }
            return end == 0;
        }
    };
    return Memo::Of(*this, memo);
}

std::string Widget::WalkPath() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
    std::string path;
    // The chain was gathered from the widget upwards, so it is read in reverse to put the root's
    // name first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject().name;
    }
    return path;
}

}  // namespace engine
