/*
 * Turns pointer events and direct presses into clicks, and keeps the held and over flags from
 * which the tint is chosen. The pointer handlers only set those flags; the colour reaches the
 * image when ApplyTint runs.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

Button::Button() { raycastTarget = true; }

Color Button::CurrentTint() const {
    if (!interactable) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

Image* Button::TargetGraphic() const {
    if (Image* img = targetGraphic.Get()) return img;
    return gameObject().GetComponent<Image>();
}

void Button::ApplyTint() {
    if (Image* img = TargetGraphic()) img->SetStateTint(CurrentTint());
}

// Checks visibility itself, since no touch had to land on the button first.
void Button::Press() {
    if (interactable && IsVisible()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& e) {
    m_Held = true;
    m_Over = e.over;
}

void Button::OnPointerMove(const PointerEventData& e) { m_Over = e.over; }

void Button::OnPointerUp(const PointerEventData&) {
    m_Held = false;
    m_Over = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

// Without this, a button disabled while held would still count as held when enabled again.
void Button::OnDisable() {
    m_Held = false;
    m_Over = false;
}

}  // namespace engine
