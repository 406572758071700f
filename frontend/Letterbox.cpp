/*
 * Fits the reference frame into a window and converts points both ways, flipping y because the two
 * frames measure it from opposite edges.
 */
#include "frontend/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::Fit(float windowWidth, float windowHeight) {
    Letterbox l;
    // At least one pixel a side keeps scale above zero, since WindowToReference divides by it.
    l.window = {std::max(windowWidth, 1.0f), std::max(windowHeight, 1.0f)};
    // A 1280 x 960 window gives min(1, 1.33) = 1 and an offset of (0, 120).
    l.scale = std::min(l.window.x / kReferenceWidth, l.window.y / kReferenceHeight);
    l.offset = (l.window - Vector2(kReferenceWidth, kReferenceHeight) * l.scale) * 0.5f;
    return l;
}

Vector2 Letterbox::ReferenceToWindow(Vector2 ref) const {
    return {offset.x + ref.x * scale, offset.y + (kReferenceHeight - ref.y) * scale};
}

Vector2 Letterbox::WindowToReference(Vector2 win) const {
    return {(win.x - offset.x) / scale, kReferenceHeight - (win.y - offset.y) / scale};
}

}  // namespace engine
