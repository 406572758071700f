#pragma once
#include <imgui.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Where the widgets will paint opaque flat colour over the 3D view: rectangles inside the filled
// shapes of `list` (cards, buttons: the fans of triangles ImGui fills a convex shape with) that read
// the font atlas's white texel with full alpha, inside their command's clip. A thing of the scene
// that lies wholly under one of them need not be drawn: its pixels would all be painted over.
class UiCover {
public:
    // Smaller shapes are not worth looking at.
    static constexpr float kSmallestSide = 24.0f;

    struct Rect {
        Vector2 min, max;  // the view's normalised device coordinates (-1..1, y up)
    };

    // Appends the rectangles, the view covering viewMin..viewMax (y down) in the list's coordinates.
    static void Collect(const ImDrawList& list, ImTextureID atlas, ImVec2 whiteUv, ImVec2 viewMin, ImVec2 viewMax,
                        std::vector<Rect>& out);
};

}  // namespace engine
