/*
 * Holds the image's fill clamp, natural sizing and final colour.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/SpriteSizes.h"

namespace engine {

Image::Image() { raycastTarget = true; }

void Image::SetFillAmount(float amount) {
    // A NaN fails both comparisons below and would pass through the clamp unchanged.
    if (std::isnan(amount)) amount = 0.0f;
    m_FillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

void Image::SetNativeSize() {
    Vector2 size;
    if (!SpriteSizes::Get(sprite, size)) return;
    // With the anchors together, sizeDelta is the whole size, not an addition to a stretched span.
    anchorMax = anchorMin;
    sizeDelta = size;
}

Color Image::DrawColor() const {
    Color t = StateTint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a};
}

}  // namespace engine
