#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label. Font sizes are reference-frame pixels; the front end picks the font.
class Text : public Widget {
public:
    std::string text;
    float fontSize = 24.0f;
    Color color{0.196f, 0.196f, 0.196f, 1.0f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    // Outline drawn around the glyphs at `outlineDistance` pixels.
    bool outline = false;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 outlineDistance{1.0f, -1.0f};
    // Drop shadow at `shadowOffset` (y up: negative is below).
    bool shadow = false;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 shadowOffset{1.0f, -1.0f};
};

}  // namespace engine
