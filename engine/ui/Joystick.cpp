#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {
Vector2 ClampToUnitCircle(Vector2 v) {
    float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}
}  // namespace

Joystick::Joystick() { raycastTarget = true; }

Vector2 Joystick::Direction() const {
    float len = glm::length(axisValue);
    return len > 1e-6f ? axisValue / len : Vector2(0.0f);
}

void Joystick::FireAxisEvents() {
    onAxisChanged.Invoke(axisValue);
    onHorizontalChanged.Invoke(axisValue.x);
    onVerticalChanged.Invoke(axisValue.y);
}

void Joystick::MoveTo(Vector2 axis) {
    axis = ClampToUnitCircle(axis);
    if (Widget* k = knob.Get()) k->anchoredPosition = axis * movementRange;
    if (axis == axisValue) return;
    axisValue = axis;
    FireAxisEvents();
}

void Joystick::Release() {
    m_Finger = -1;
    onRelease.Invoke();
    pressed = false;
    axisValue = Vector2(0.0f);
    if (Widget* k = knob.Get()) k->anchoredPosition = Vector2(0.0f);
    FireAxisEvents();
}

void Joystick::SetAxis(Vector2 axis) {
    if (m_Finger >= 0) return;
    if (glm::length(axis) < 1e-6f) {
        if (pressed) Release();
        return;
    }
    if (!pressed) {
        pressed = true;
        onPress.Invoke();
    }
    MoveTo(axis);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (m_Finger >= 0) return;  // a second finger does not steal it
    m_Finger = e.fingerId;
    pressed = true;
    onPress.Invoke();
    OnDrag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.fingerId != m_Finger) return;
    Vector2 scale = ScreenScale();
    Vector2 offset = e.position - ScreenRect().center();
    offset.x = scale.x != 0.0f ? offset.x / scale.x : 0.0f;
    offset.y = scale.y != 0.0f ? offset.y / scale.y : 0.0f;
    // A zero range would divide by zero: such a stick only gives the direction.
    Vector2 axis = movementRange > 1e-4f ? offset / movementRange
                                         : (glm::length(offset) > 0.0f ? glm::normalize(offset) : Vector2(0.0f));
    MoveTo(axis);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.fingerId == m_Finger) Release();
}

void Joystick::OnDisable() {
    // Hidden while held: forget the finger and come to rest. No events here, since their listeners
    // may be going away with the same scene.
    m_Finger = -1;
    pressed = false;
    axisValue = Vector2(0.0f);
    if (Widget* k = knob.Get()) k->anchoredPosition = Vector2(0.0f);
}

}  // namespace engine
