#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar with a handle. value 0..1 is the handle's place along `direction`; size 0..1 its length.
class Scrollbar : public Widget {
public:
    Scrollbar();

    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    bool interactable = true;
    // The handle, laid out by the bar inside its own rectangle.
    Ref<Widget> handleRect;
    Event<float> onValueChanged;

    float value() const { return m_Value; }
    // Kept within 0..1; fires onValueChanged when it changes.
    void SetValue(float v);
    // Sets the value without firing onValueChanged (for the scroll view it drives).
    void SetValueWithoutNotify(float v);
    float size() const { return m_Size; }
    void SetSize(float s);

    bool IsVertical() const;
    // Places the handle's anchors for the current value and size.
    void UpdateHandle();

    bool AcceptsPointer() const override { return true; }
    bool AcceptsDrag() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override { UpdateHandle(); }

private:
    // The value that puts the handle's centre under p.
    float ValueAt(Vector2 p) const;
    float m_Value = 0.0f;
    float m_Size = 0.2f;
};

}  // namespace engine
