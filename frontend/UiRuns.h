#pragma once
#include <imgui.h>

#include <vector>

namespace engine {

// What a triangle's pixels need: Opaque ones neither read a texture nor blend, Solid ones blend a
// flat colour, Textured ones read their texture too. Each kind may also be drawn as any later one
// with the same result, which lets a small run join its neighbour instead of costing a state change.
enum class UiPixelKind : unsigned char { Opaque, Solid, Textured };

struct UiRun {
    unsigned firstIndex = 0;  // into the command's indices
    unsigned count = 0;       // indices, three a triangle
    UiPixelKind kind = UiPixelKind::Textured;
};

// Splits one draw command's triangles, in their order, into runs that draw alike.
class UiRuns {
public:
    // Below this many pixels a run is drawn as its neighbour's kind.
    static constexpr float kSmallRunPixels = 1024.0f;

    // `atlasWhite`: the command reads the font atlas, whose white texel lies at `whiteUv`; otherwise
    // every triangle is Textured.
    static void Split(const ImDrawVert* vertices, const ImDrawIdx* indices, unsigned count, bool atlasWhite,
                      ImVec2 whiteUv, std::vector<UiRun>& out);
};

}  // namespace engine
