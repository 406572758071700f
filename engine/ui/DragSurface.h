#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Widget.h"

namespace engine {

// A surface that reports drags of touches that begin on it. Positions are reference-frame points.
class DragSurface : public Widget {
public:
    DragSurface();

    Event<Vector2> onPointerDown;  // position
    Event<Vector2> onBeginDrag;    // position
    Event<Vector2> onDrag;         // movement since the last event
    Event<Vector2> onEndDrag;      // position
    Event<Vector2> onPointerUp;    // position

    bool dragging() const { return m_Dragging; }
    // Where the touch that holds it is (the last one when none does).
    Vector2 PointerPosition() const { return m_Position; }

    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    bool m_Dragging = false;
    Vector2 m_Position{0.0f};
};

}  // namespace engine
