/*
 * Passes pointer and drag events on to listeners. Each handler stores the position, and the
 * dragging flag where it changes, before invoking, so a listener that reads the surface sees the
 * new state.
 */
#include "engine/ui/DragSurface.h"

namespace engine {

DragSurface::DragSurface() { raycastTarget = true; }

void DragSurface::OnPointerDown(const PointerEventData& e) {
    m_Position = e.position;
    onPointerDown.Invoke(e.position);
}

void DragSurface::OnPointerUp(const PointerEventData& e) {
    m_Position = e.position;
    onPointerUp.Invoke(e.position);
}

void DragSurface::OnBeginDrag(const PointerEventData& e) {
    m_Dragging = true;
    m_Position = e.position;
    onBeginDrag.Invoke(e.position);
}

void DragSurface::OnDrag(const PointerEventData& e) {
    m_Position = e.position;
    // Listeners get the movement here; the position is read from PointerPosition().
    onDrag.Invoke(e.delta);
}

void DragSurface::OnEndDrag(const PointerEventData& e) {
    m_Dragging = false;
    m_Position = e.position;
    onEndDrag.Invoke(e.position);
}

}  // namespace engine
