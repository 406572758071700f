#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// A rectangle laid out inside its parent widget's rectangle (or its canvas), in the 1280 x 720
// reference frame with the origin at the bottom left and y up. The anchors are fractions of the
// parent's rectangle; with both anchors at one point, sizeDelta is the size and anchoredPosition
// moves the pivot from that point. The object's local scale (x, y) scales the rectangle about its
// pivot and everything inside it.
class Widget : public Component {
public:
    Widget();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};
    // Takes touches (and hides what is under it from them). Plain widgets and texts start without.
    bool raycastTarget = false;

    // Final rectangle on screen.
    Rect ScreenRect() const;
    // Screen pixels per layout unit at this widget (canvas scale times the local scales above it).
    Vector2 ScreenScale() const;
    // The rectangle this one is laid out in: the parent widget's, else the canvas's.
    Rect ParentRect() const;
    // Screen pixels per layout unit of that parent: what anchoredPosition and sizeDelta are scaled by.
    Vector2 ParentScale() const;
    Widget* ParentWidget() const;
    Canvas* GetCanvas() const;
    // Active, enabled, and under a visible canvas.
    bool IsVisible() const;
    // Scroll views clip what is inside them; false when nothing clips this widget.
    bool ClipRect(Rect& out) const;
    // Hit by a touch at p: visible, a raycast target, inside its rectangle and its clip.
    bool HitTest(Vector2 p) const;
    // The same for a widget known to show (one of the draw order's): its canvases are not walked.
    bool HitTestShown(Vector2 p) const;

    // Helpers for layout code.
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors at the parent's corners and no offsets: fills the parent.
    void Stretch();
    // The layout size (without scale): sizeDelta plus the anchors' share of the parent.
    Vector2 RectSize() const;

    // The colour multiplier a button puts on its target graphic (white when none).
    Color StateTint() const { return m_StateTint; }
    void SetStateTint(Color c) { m_StateTint = c; }

    // "Canvas/Panel/Button": names from the outermost canvas (or root) down, for bots and logs.
    std::string Path() const;
    // The same written over `out`, whose room it reuses (the bot's lists, look after look).
    void PathInto(std::string& out) const;

    // Touch dispatch (UISystem). A touch goes to the topmost hit widget; its nearest widget (self
    // or above) that AcceptsPointer gets the press, and the nearest that AcceptsDrag the drag.
    virtual bool AcceptsPointer() const { return false; }
    virtual bool AcceptsDrag() const { return false; }
    // A widget that takes touches but ignores them (a disabled button) still blocks what is below.
    virtual bool Interactable() const { return true; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerMove(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

private:
    // Where this widget's layout comes from: the canvas on its own object and the nearest object
    // above it with a widget or a canvas. Found again when the hierarchy or a transform changed, or
    // one of them is being destroyed: the bot lays out the same screen several times a frame.
    struct LayoutLinks {
        uint64_t hierarchy = 0;
        uint64_t parents = 0;
        Canvas* own = nullptr;
        Widget* parentWidget = nullptr;
        Canvas* parentCanvas = nullptr;
        bool hasParent = false;
    };
    const LayoutLinks& Links() const;
    void Layout(Rect& rect, Vector2& scale) const;
    void Compute(Rect& rect, Vector2& scale) const;
    std::string WalkPath() const;
    const std::string& MemoPath(uint64_t scope) const;
    void ParentLayout(Rect& rect, Vector2& scale) const;
    Color m_StateTint = Color::White();
    mutable LayoutLinks m_Links;
    // The layout worked out inside the open LayoutMemo scope of that number.
    mutable uint64_t m_MemoScope = 0;
    mutable Rect m_MemoRect;
    mutable Vector2 m_MemoScale{1.0f};
    mutable uint64_t m_PathScope = 0;
    mutable std::string m_MemoPath;
};

}  // namespace engine
