/*
 * Scrolls a content widget under a viewport by shifting the content's anchoredPosition. Drags,
 * positions set from code and scroll bar events all go through MoveContent, then bring the bars in
 * line and fire onValueChanged. View and bars drive each other, so the view writes to a bar
 * without notifying and ignores bar events while m_Syncing is set. Link runs again in LateUpdate,
 * which is how a bar assigned or swapped after Start gets its listener.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
float Clamp01(float v) {
    // NaN fails both comparisons below and would be returned as it is, so it is caught first.
    if (std::isnan(v)) return 0.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
}  // namespace

ScrollRect::ScrollRect() { raycastTarget = true; }

// The delta is in screen units but anchoredPosition is in the parent's, so it is divided by the
// parent's scale: 30 at scale 1.5 moves 20. An axis scaled to zero stays put, which avoids a
// division by zero.
void ScrollRect::MoveContent(Vector2 screenDelta) {
    Widget* c = content.Get();
    if (!c) return;
    Vector2 s = c->ParentScale();
    if (s.x != 0.0f) c->anchoredPosition.x += screenDelta.x / s.x;
    if (s.y != 0.0f) c->anchoredPosition.y += screenDelta.y / s.y;
}

// Works out one correction per enabled axis and applies both in a single move. With a view from 0
// to 100 and content from 20 to 320, the gap of 20 at the bottom gives d.y = -20. Short content is
// tested first, because it cannot cover both edges and needs one fixed place.
void ScrollRect::ClampContent() {
    Widget* c = content.Get();
    if (!c) return;
    Rect view = ScreenRect();
    Rect r = c->ScreenRect();
    Vector2 d(0.0f);
    if (vertical) {
        if (r.height <= view.height || r.yMax() < view.yMax())
            d.y = view.yMax() - r.yMax();  // short content sits at the top
        else if (r.yMin() > view.yMin())
            d.y = view.yMin() - r.yMin();
    }
    if (horizontal) {
        if (r.width <= view.width || r.xMin() > view.xMin())
            d.x = view.xMin() - r.xMin();  // and at the left
        else if (r.xMax() < view.xMax())
            d.x = view.xMax() - r.xMax();
    }
    if (d != Vector2(0.0f)) MoveContent(d);
}

// The share of the hidden height that lies below the view. With a view from 0 to 100 and content
// 300 tall starting at -50, that is 50 / 200 = 0.25. Content that fits reports 1, the top, where
// ClampContent puts it.
float ScrollRect::verticalNormalizedPosition() const {
    Widget* c = content.Get();
    if (!c) return 1.0f;
    Rect view = ScreenRect();
    Rect r = c->ScreenRect();
    float travel = r.height - view.height;
    if (travel <= 0.0f) return 1.0f;
    return Clamp01((view.yMin() - r.yMin()) / travel);
}

// The inverse of verticalNormalizedPosition: 0.25 with 200 of travel puts the content's bottom 50
// below the view's. Without content or travel it returns early and no event fires.
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Widget* c = content.Get();
    if (!c) return;
    Rect view = ScreenRect();
    Rect r = c->ScreenRect();
    float travel = r.height - view.height;
    if (travel <= 0.0f) return;
    float wanted = view.yMin() - Clamp01(v) * travel;
    MoveContent({0.0f, wanted - r.yMin()});
    SyncScrollbars();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

float ScrollRect::horizontalNormalizedPosition() const {
    Widget* c = content.Get();
    if (!c) return 0.0f;
    Rect view = ScreenRect();
    Rect r = c->ScreenRect();
    float travel = r.width - view.width;
    // Content that fits rests at the left, so the answer here is 0 where the vertical one is 1.
    if (travel <= 0.0f) return 0.0f;
    return Clamp01((view.xMin() - r.xMin()) / travel);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    Widget* c = content.Get();
    if (!c) return;
    Rect view = ScreenRect();
    Rect r = c->ScreenRect();
    float travel = r.width - view.width;
    if (travel <= 0.0f) return;
    float wanted = view.xMin() - Clamp01(v) * travel;
    MoveContent({wanted - r.xMin(), 0.0f});
    SyncScrollbars();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    // Movement along a disabled axis is dropped here, so a purely sideways drag on a vertical list
    // ends without an event.
    Vector2 d(horizontal ? e.delta.x : 0.0f, vertical ? e.delta.y : 0.0f);
    if (d == Vector2(0.0f)) return;
    MoveContent(d);
    ClampContent();
    SyncScrollbars();
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::SyncScrollbars() {
    Widget* c = content.Get();
    if (!c || m_Syncing) return;
    m_Syncing = true;
    Rect view = ScreenRect();
    Rect r = c->ScreenRect();
    if (Scrollbar* v = verticalScrollbar.Get()) {
        // The handle's length is the visible share of the content: a view of 100 over 400 gives
        // 0.25. Empty content fills the bar.
        v->SetSize(r.height > 0.0f ? Clamp01(view.height / r.height) : 1.0f);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
    }
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        h->SetSize(r.width > 0.0f ? Clamp01(view.width / r.width) : 1.0f);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    m_Syncing = false;
}

// Does nothing while the bars are the ones already linked, so it is cheap to call every frame. The
// lambdas hold a Ref instead of a bare this, because a bar can outlive the view.
void ScrollRect::Link() {
    Ref<ScrollRect> self(this);
    if (m_LinkedV != verticalScrollbar) {
        // The old listener has to go before m_VListener is overwritten, since that id is what
        // removes it.
        if (Scrollbar* old = m_LinkedV.Get()) old->onValueChanged.RemoveListener(m_VListener);
        m_LinkedV = verticalScrollbar;
        if (Scrollbar* v = m_LinkedV.Get())
            m_VListener = v->onValueChanged.AddListener([self](float value) {
                if (ScrollRect* s = self.Get(); s && !s->m_Syncing) s->SetVerticalNormalizedPosition(value);
            });
    }
    if (m_LinkedH != horizontalScrollbar) {
        if (Scrollbar* old = m_LinkedH.Get()) old->onValueChanged.RemoveListener(m_HListener);
        m_LinkedH = horizontalScrollbar;
        if (Scrollbar* h = m_LinkedH.Get())
            m_HListener = h->onValueChanged.AddListener([self](float value) {
                if (ScrollRect* s = self.Get(); s && !s->m_Syncing) s->SetHorizontalNormalizedPosition(value);
            });
    }
}

void ScrollRect::Unlink() {
    if (Scrollbar* v = m_LinkedV.Get()) v->onValueChanged.RemoveListener(m_VListener);
    if (Scrollbar* h = m_LinkedH.Get()) h->onValueChanged.RemoveListener(m_HListener);
    m_LinkedV.Reset();
    m_LinkedH.Reset();
}

void ScrollRect::Start() {
    Link();
    ClampContent();
    SyncScrollbars();
}

// Content may have been resized or moved during the frame, so the clamp and the bars are redone
// even without a drag.
void ScrollRect::LateUpdate() {
    Link();
    ClampContent();
    SyncScrollbars();
}

void ScrollRect::OnDestroy() { Unlink(); }

}  // namespace engine
