#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

// A fixed on-screen joystick. A touch that begins on it takes it; the knob follows the finger within
// `movementRange` layout units of the centre, and the axis is that offset over the range, kept
// within the unit circle. Lifting the finger (or Release()) puts it back at rest.
class Joystick : public Widget {
public:
    Joystick();

    Ref<Widget> knob;
    float movementRange = 50.0f;
    bool pressed = false;
    Vector2 axisValue{0.0f, 0.0f};

    Event<> onPress;
    Event<> onRelease;
    Event<Vector2> onAxisChanged;
    Event<float> onHorizontalChanged;
    Event<float> onVerticalChanged;

    float Horizontal() const { return axisValue.x; }
    float Vertical() const { return axisValue.y; }
    // The axis as a unit vector, or (0, 0) at rest.
    Vector2 Direction() const;

    // Back at rest: release event; not pressed; axis (0, 0); knob at the centre; then the axis,
    // horizontal and vertical events. The finger that held it no longer drives it.
    void Release();
    // Drives the stick without a touch (keys, a game pad): clamped to the unit circle; (0, 0)
    // releases it. Ignored while a finger holds it.
    void SetAxis(Vector2 axis);
    // A finger holds it.
    bool heldByTouch() const { return m_Finger >= 0; }

    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void MoveTo(Vector2 axis);
    void FireAxisEvents();
    int m_Finger = -1;
};

}  // namespace engine
