#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace platform {

// Builds the widgets of a service's own screens (a consent form, a review card): what a phone
// service draws over the game is, here, engine widgets, so the front end draws them and the bot
// can answer them like a person. Positions are in the 1280 x 720 reference frame, centred anchors.
class OverlayBuilder {
public:
    // A top-level canvas that survives scene loads, above the game's own (and below the toasts).
    static engine::GameObject* Canvas(const std::string& name, int sortingOrder);
    // A full-screen shade that takes every touch under it.
    static engine::Image* Shade(engine::GameObject& parent, engine::Color color);
    static engine::Image* Panel(engine::GameObject& parent, const std::string& name, engine::Color color,
                                engine::Vector2 pos, engine::Vector2 size);
    static engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               float fontSize, engine::Color color, engine::Vector2 pos, engine::Vector2 size,
                               bool bold = false);
    static engine::Button* Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                                  engine::Color color, engine::Vector2 pos, engine::Vector2 size,
                                  std::function<void()> onClick, float fontSize = 26.0f);
};

}  // namespace platform
