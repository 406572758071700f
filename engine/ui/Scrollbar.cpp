/*
 * Maps a touch to a value from 0 to 1 and shows it by anchoring the handle over part of the bar.
 * Pointer down, begin drag and drag all pass through ValueAt into SetValue, so the handle's centre
 * jumps to the finger and then follows it. UpdateHandle does the reverse mapping and must use the
 * same size and direction.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) {
    if (std::isnan(v)) return 0.0f;
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
}  // namespace

Scrollbar::Scrollbar() { raycastTarget = true; }

void Scrollbar::SetValue(float v) {
    v = Clamp01(v);
    // An unchanged value stops here, so a listener that writes the same value back does not start
    // a loop.
    if (v == m_Value) return;
    m_Value = v;
    UpdateHandle();
    onValueChanged.Invoke(m_Value);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    m_Value = Clamp01(v);
    UpdateHandle();
}

void Scrollbar::SetSize(float s) {
    m_Size = Clamp01(s);
    UpdateHandle();
}

bool Scrollbar::IsVertical() const {
    return direction == ScrollbarDirection::BottomToTop || direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::UpdateHandle() {
    Widget* handle = handleRect.Get();
    if (!handle) return;
    bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    // The value covers only the room the handle leaves free: value 0.5 with size 0.2 starts at 0.4
    // and ends at 0.6.
    float start = (reversed ? 1.0f - m_Value : m_Value) * (1.0f - m_Size);
    int axis = IsVertical() ? 1 : 0;
    Vector2 lo(0.0f), hi(1.0f);
    lo[axis] = start;
    hi[axis] = start + m_Size;
    handle->SetAnchors(lo, hi);
}

float Scrollbar::ValueAt(Vector2 p) const {
    Rect r = ScreenRect();
    int axis = IsVertical() ? 1 : 0;
    float length = r.size()[axis];
    float handle = length * m_Size;
    float travel = length - handle;
    if (travel <= 0.0f) return m_Value;  // the handle fills the bar: nothing to move
    // Half a handle is taken off so that its centre meets the point. On a bar 200 long with size
    // 0.2, a point 100 along gives (100 - 20) / 160 = 0.5.
    float t = Clamp01((p[axis] - r.min()[axis] - handle * 0.5f) / travel);
    bool reversed = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    return reversed ? 1.0f - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    if (interactable) SetValue(ValueAt(e.position));
}

void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    if (interactable) SetValue(ValueAt(e.position));
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (interactable) SetValue(ValueAt(e.position));
}

}  // namespace engine
