/*
 * Assembles overlay screens from engine widgets. A caller first makes a root with Canvas and then
 * hangs shades, panels, labels and buttons under it, or under one another, through Child, which
 * creates and parents the object. Place gives centred widgets their position, and Stretch is used
 * where a widget should fill its parent. The returned pointers let the caller adjust a widget
 * afterwards, as ReviewCard does with its star sprites.
 */
#include "platform/services/OverlayBuilder.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    // Created in the parent's scene, so that an overlay's objects are not split between scenes.
    engine::GameObject* go = engine::GameObject::Create(name, parent.scene());
    go->transform().SetParent(&parent.transform(), false);
    return go;
}

void Place(engine::Widget& w, engine::Vector2 pos, engine::Vector2 size) {
    // With both anchors at the parent's centre, pos is the offset from that centre and sizeDelta
    // is the plain size. The Submit button at {130, -110} is therefore measured from the middle of
    // its card, not of the screen.
    w.anchorMin = w.anchorMax = {0.5f, 0.5f};
    w.anchoredPosition = pos;
    w.sizeDelta = size;
}

}  // namespace

engine::GameObject* OverlayBuilder::Canvas(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name);
    // Uses the engine without testing for one, so callers check Engine::Exists first, as
    // ReviewCard::Open does.
    engine::Engine::Get().DontDestroyOnLoad(root);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

engine::Image* OverlayBuilder::Shade(engine::GameObject& parent, engine::Color color) {
    engine::Image* img = Child(parent, "Shade")->AddComponent<engine::Image>();
    img->sprite = "Square";
    img->color = color;
    // Makes the shade take the touches that would otherwise reach what lies under it.
    img->raycastTarget = true;
    img->Stretch();
    return img;
}

engine::Image* OverlayBuilder::Panel(engine::GameObject& parent, const std::string& name, engine::Color color,
                                     engine::Vector2 pos, engine::Vector2 size) {
    engine::Image* img = Child(parent, name)->AddComponent<engine::Image>();
    img->sprite = "RoundedRect";
    img->color = color;
    img->raycastTarget = true;
    Place(*img, pos, size);
    return img;
}

engine::Text* OverlayBuilder::Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                                    float fontSize, engine::Color color, engine::Vector2 pos, engine::Vector2 size,
                                    bool bold) {
    engine::Text* t = Child(parent, name)->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    Place(*t, pos, size);
    return t;
}

engine::Button* OverlayBuilder::Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                                       engine::Color color, engine::Vector2 pos, engine::Vector2 size,
                                       std::function<void()> onClick, float fontSize) {
    engine::GameObject* go = Child(parent, name);
    engine::Image* img = go->AddComponent<engine::Image>();
    img->sprite = "RoundedRect";
    img->color = color;
    Place(*img, pos, size);
    engine::Button* b = go->AddComponent<engine::Button>();
    // Image and button are separate widgets on one object, each with its own rectangle; both get
    // the same one so that the touch area matches what is drawn.
    Place(*b, pos, size);
    engine::Text* t = Label(*go, "Label", label, fontSize, engine::Color::White(), {0.0f, 0.0f}, size, true);
    // Overrides the placement Label has just made, so the text follows the button's rectangle.
    t->Stretch();
    // An empty function is not added, so a button without an action can still be pressed.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    return b;
}

}  // namespace platform
