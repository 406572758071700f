#pragma once
#include "engine/core/Math.h"

namespace engine {

// Fits the 1280 x 720 reference frame into a window, keeping its shape: uniform scale, bars on the
// sides or at the top and bottom. Window coordinates have their origin top left, y down; reference
// coordinates bottom left, y up.
struct Letterbox {
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    float scale = 1.0f;
    Vector2 offset{0.0f};  // window position of the reference frame's top-left corner
    Vector2 window{kReferenceWidth, kReferenceHeight};

    static Letterbox Fit(float windowWidth, float windowHeight);

    Vector2 ReferenceToWindow(Vector2 ref) const;
    Vector2 WindowToReference(Vector2 win) const;
    // The reference frame's area in the window: top-left corner and size.
    Vector2 ViewportSize() const { return {kReferenceWidth * scale, kReferenceHeight * scale}; }
};

}  // namespace engine
