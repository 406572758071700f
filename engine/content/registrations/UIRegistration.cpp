/*
 * Declares the UI components to the registry, binding each content name to a member or to a getter
 * and setter pair. Widget holds the layout fields, and the visible and interactive types pull them
 * in with Inherit before adding their own. Links to other components go through Ref, so a
 * scrollbar, knob or camera is named in content rather than built here. Values that a component
 * guards behind methods are bound as properties, so that loading takes the same path as code does.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/NameTag.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

void RegisterUIComponents() {
    // The render mode pairs each name with its enumerator, so reordering the enum cannot change
    // what a name means. Lists given to Enum carry names alone, which leaves their order as the
    // only tie to the values.
    ComponentRegistry::Declare<Canvas>("Canvas")
        .EnumValues(
            "renderMode", &Canvas::renderMode,
            {{"ScreenSpaceOverlay", int(RenderMode::ScreenSpaceOverlay)}, {"WorldSpace", int(RenderMode::WorldSpace)}})
        .Ref("worldCamera", &Canvas::worldCamera)
        .Int("sortingOrder", &Canvas::sortingOrder)
        .Field("worldSize", &Canvas::worldSize)
        .Float("pixelsPerUnit", &Canvas::pixelsPerUnit);

    // Declared without fields: content can name this component but has nothing to set on it.
    ComponentRegistry::Declare<EventSystem>("EventSystem");
    ComponentRegistry::Declare<InputModule>("InputModule");

    // Comes before the types that inherit from it, so its fields are already declared when they
    // ask for them.
    ComponentRegistry::Declare<Widget>("Widget")
        .Field("anchorMin", &Widget::anchorMin)
        .Field("anchorMax", &Widget::anchorMax)
        .Field("anchoredPosition", &Widget::anchoredPosition)
        .Field("sizeDelta", &Widget::sizeDelta)
        .Field("pivot", &Widget::pivot)
        .Bool("raycastTarget", &Widget::raycastTarget);

    // The nine alignment names run row by row, left to right, from the upper row to the lower;
    // keep them in step with the member's values.
    ComponentRegistry::Declare<Text>("Text")
        .Inherit<Widget>()
        .String("text", &Text::text)
        .Float("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Enum("alignment", &Text::alignment,
              {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
               "LowerCenter", "LowerRight"})
        .Bool("bold", &Text::bold)
        .Bool("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineDistance", &Text::outlineDistance)
        .Bool("shadow", &Text::shadow)
        .Field("shadowColor", &Text::shadowColor)
        .Field("shadowOffset", &Text::shadowOffset);

    // The fill amount has no public member to bind, so it is read through its getter and written
    // through SetFillAmount.
    ComponentRegistry::Declare<Image>("Image")
        .Inherit<Widget>()
        .String("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .EnumValues("type", &Image::type, {{"Simple", int(ImageType::Simple)}, {"Filled", int(ImageType::Filled)}})
        .EnumValues("fillMethod", &Image::fillMethod,
                    {{"Horizontal", int(FillMethod::Horizontal)},
                     {"Vertical", int(FillMethod::Vertical)},
                     {"Radial360", int(FillMethod::Radial360)}})
        .Int("fillOrigin", &Image::fillOrigin)
        .Bool("fillClockwise", &Image::fillClockwise)
        .Bool("preserveAspect", &Image::preserveAspect)
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, const float& v) { i.SetFillAmount(v); });

    ComponentRegistry::Declare<Button>("Button")
        .Inherit<Widget>()
        .Bool("interactable", &Button::interactable)
        .Ref("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor)
        .String("shortcut", &Button::shortcut);

    // The value is written with SetValueWithoutNotify, so that loading content does not go through
    // the notifying path. The value is bound before the size.
    ComponentRegistry::Declare<Scrollbar>("Scrollbar")
        .Inherit<Widget>()
        .Enum("direction", &Scrollbar::direction, {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"})
        .Bool("interactable", &Scrollbar::interactable)
        .Ref("handleRect", &Scrollbar::handleRect)
        .Property<float>(
            "value", [](const Scrollbar& s) { return s.value(); },
            [](Scrollbar& s, const float& v) { s.SetValueWithoutNotify(v); })
        .Property<float>(
            "size", [](const Scrollbar& s) { return s.size(); }, [](Scrollbar& s, const float& v) { s.SetSize(v); });

    ComponentRegistry::Declare<ScrollRect>("ScrollRect")
        .Inherit<Widget>()
        .Ref("content", &ScrollRect::content)
        .Bool("vertical", &ScrollRect::vertical)
        .Bool("horizontal", &ScrollRect::horizontal)
        .Ref("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Ref("horizontalScrollbar", &ScrollRect::horizontalScrollbar);

    ComponentRegistry::Declare<Joystick>("Joystick")
        .Inherit<Widget>()
        .Ref("knob", &Joystick::knob)
        .Float("movementRange", &Joystick::movementRange);

    ComponentRegistry::Declare<DragSurface>("DragSurface").Inherit<Widget>();

    // Does not inherit Widget, so the anchor and size fields are not accepted here. The head is
    // bound with Object, while the text and camera are component references.
    ComponentRegistry::Declare<NameTag>("NameTag")
        .Ref("text", &NameTag::text)
        .Object("head", &NameTag::head)
        .Field("headOffset", &NameTag::headOffset)
        .Ref("camera", &NameTag::camera);
}

}  // namespace engine
