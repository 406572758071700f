#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {

class Image;

// A control that clicks when a touch goes down and comes up over it. Its target graphic (its own
// object's image when none is set) is tinted by the button's state.
class Button : public Widget {
public:
    Button();

    Event<> onClick;
    bool interactable = true;
    Ref<Image> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Actions whose keys press it while a click could reach it, by name ("Back", "Pause Back").
    std::string shortcut;

    // Held down by a touch that is still over it.
    bool pressed() const { return m_Held && m_Over && interactable; }
    Color CurrentTint() const;
    // The image the state tint goes on, or null.
    Image* TargetGraphic() const;
    // Puts the state tint on the target graphic (the UI system does this every frame).
    void ApplyTint();
    // A click as if tapped: what a keyboard shortcut or a test without touches may use.
    void Press();

    bool AcceptsPointer() const override { return true; }
    bool Interactable() const override { return interactable; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;

private:
    bool m_Held = false;
    bool m_Over = false;
};

}  // namespace engine
