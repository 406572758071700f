#pragma once
#include <imgui.h>

#include "engine/core/Color.h"

namespace engine {

// What see-through flat rectangles over the whole 3D view do to every pixel under them: each mixes
// the picture with its colour, x * (1 - a) + colour * a, so together they are x * scale + offset.
// The 3D pass can draw its colours that way itself, which spares a software rasteriser a blended
// layer over every pixel of the window (a dimmed backdrop behind a panel, a fade).
struct ScreenTint {
    float scale = 1.0f;
    float offset[3] = {0.0f, 0.0f, 0.0f};

    bool Identity() const { return scale == 1.0f && offset[0] == 0.0f && offset[1] == 0.0f && offset[2] == 0.0f; }
    Color Apply(const Color& c) const {
        return {c.r * scale + offset[0], c.g * scale + offset[1], c.b * scale + offset[2], c.a};
    }
    // This tint, then `after` on top of it.
    ScreenTint Then(const ScreenTint& after) const;
    // One rectangle of `colour` with alpha a.
    static ScreenTint Of(const Color& colour);

    // Takes such rectangles out of `list` (the widgets, drawn over the 3D view that covers viewMin to
    // viewMax in the list's coordinates) and returns what they did: only rectangles covering the
    // whole view, in the leading commands that read the font atlas `atlas` (flat colours and text,
    // whose colours can be mixed in advance), so that what was drawn before them is mixed the same
    // way in their place. Everything from the first picture on stays as it is. With `barsShown`
    // (the window shows bars beside the view, which the widgets leave alone) a rectangle reaching
    // onto the bars stays too.
    static ScreenTint Fold(ImDrawList& list, ImVec2 viewMin, ImVec2 viewMax, bool barsShown, ImTextureID atlas,
                           ImVec2 whiteUv);
};

}  // namespace engine
