#include "frontend/ScreenTint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Half a pixel: a rectangle this close to the view's edge still covers every pixel centre in it.
constexpr float kSlack = 0.5f;
// Backdrops stacked deeper than this are drawn as they are.
constexpr int kMostBackdrops = 8;

struct Backdrop {
    unsigned firstVertex = 0;
    ScreenTint tint;
};

float Channel(ImU32 col, int shift) {
    return static_cast<float>((col >> shift) & 0xFFu) / 255.0f;
}

ImU32 Byte(float v, int shift) {
    return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)) << shift;
}

void TintVertex(ImDrawVert& v, const ScreenTint& t) {
    const ImU32 alpha = v.col & (0xFFu << IM_COL32_A_SHIFT);
    v.col = alpha | Byte(Channel(v.col, IM_COL32_R_SHIFT) * t.scale + t.offset[0], IM_COL32_R_SHIFT) |
            Byte(Channel(v.col, IM_COL32_G_SHIFT) * t.scale + t.offset[1], IM_COL32_G_SHIFT) |
            Byte(Channel(v.col, IM_COL32_B_SHIFT) * t.scale + t.offset[2], IM_COL32_B_SHIFT);
}

// Whether the triangles from index `i` of `cmd` are a flat rectangle over the whole view, as ImGui
// draws a filled one: four corners, triangles (0 1 2) and (0 2 3).
bool IsBackdrop(const ImDrawList& list, const ImDrawCmd& cmd, unsigned i, ImVec2 viewMin, ImVec2 viewMax,
                bool barsShown, ImVec2 white, Backdrop& out) {
    if (i + 6 > cmd.ElemCount) return false;
    const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset + i;
    const unsigned v = idx[0];
    if (idx[1] != v + 1 || idx[2] != v + 2 || idx[3] != v || idx[4] != v + 2 || idx[5] != v + 3) return false;
    const unsigned first = cmd.VtxOffset + v;
    if (first + 4 > static_cast<unsigned>(list.VtxBuffer.Size)) return false;
    const ImDrawVert* q = list.VtxBuffer.Data + first;
    ImVec2 mn(FLT_MAX, FLT_MAX), mx(-FLT_MAX, -FLT_MAX);
    for (int k = 0; k < 4; ++k) {
        if (q[k].uv.x != white.x || q[k].uv.y != white.y || q[k].col != q[0].col) return false;
        mn = ImVec2(std::min(mn.x, q[k].pos.x), std::min(mn.y, q[k].pos.y));
        mx = ImVec2(std::max(mx.x, q[k].pos.x), std::max(mx.y, q[k].pos.y));
    }
    // Axis-aligned: every corner is a corner of the bounds.
    for (int k = 0; k < 4; ++k)
        if ((q[k].pos.x != mn.x && q[k].pos.x != mx.x) || (q[k].pos.y != mn.y && q[k].pos.y != mx.y)) return false;
    if (((q[0].col >> IM_COL32_A_SHIFT) & 0xFFu) == 0) return false;
    const auto covers = [&](ImVec2 a, ImVec2 b) {
        return a.x <= viewMin.x + kSlack && a.y <= viewMin.y + kSlack && b.x >= viewMax.x - kSlack &&
               b.y >= viewMax.y - kSlack;
    };
    if (!covers(mn, mx) || !covers(ImVec2(cmd.ClipRect.x, cmd.ClipRect.y), ImVec2(cmd.ClipRect.z, cmd.ClipRect.w)))
        return false;
    if (barsShown && (mn.x < viewMin.x - kSlack || mn.y < viewMin.y - kSlack || mx.x > viewMax.x + kSlack ||
                      mx.y > viewMax.y + kSlack))
        return false;
    out.firstVertex = first;
    out.tint = ScreenTint::Of({Channel(q[0].col, IM_COL32_R_SHIFT), Channel(q[0].col, IM_COL32_G_SHIFT),
                               Channel(q[0].col, IM_COL32_B_SHIFT), Channel(q[0].col, IM_COL32_A_SHIFT)});
    return true;
}
}  // namespace

ScreenTint ScreenTint::Then(const ScreenTint& after) const {
    ScreenTint t;
    t.scale = scale * after.scale;
    for (int i = 0; i < 3; ++i) t.offset[i] = offset[i] * after.scale + after.offset[i];
    return t;
}

ScreenTint ScreenTint::Of(const Color& colour) {
    const float a = std::clamp(colour.a, 0.0f, 1.0f);
    ScreenTint t;
    t.scale = 1.0f - a;
    t.offset[0] = colour.r * a;
    t.offset[1] = colour.g * a;
    t.offset[2] = colour.b * a;
    return t;
}

ScreenTint ScreenTint::Fold(ImDrawList& list, ImVec2 viewMin, ImVec2 viewMax, bool barsShown, ImTextureID atlas,
                            ImVec2 whiteUv) {
    Backdrop found[kMostBackdrops];
    int count = 0;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // A picture's texels cannot be mixed in advance through its vertex colours.
        if (cmd.UserCallback || cmd.TextureId != atlas || count == kMostBackdrops) break;
        for (unsigned i = 0; i + 3 <= cmd.ElemCount && count < kMostBackdrops;) {
            if (IsBackdrop(list, cmd, i, viewMin, viewMax, barsShown, whiteUv, found[count])) {
                ++count;
                i += 6;
            } else {
                i += 3;
            }
        }
    }
    ScreenTint total;
    // What was drawn before a backdrop lies under it and under every later one. Blending is a mix of
    // two colours, so tinting both of them is the same as tinting the mix.
    for (int k = count - 1; k >= 0; --k) {
        total = found[k].tint.Then(total);
        const unsigned from = k > 0 ? found[k - 1].firstVertex + 4 : 0;
        for (unsigned v = from; v < found[k].firstVertex; ++v) TintVertex(list.VtxBuffer[static_cast<int>(v)], total);
    }
    // The rectangles themselves now cover nothing.
    for (int k = 0; k < count; ++k) {
        ImDrawVert* q = list.VtxBuffer.Data + found[k].firstVertex;
        for (int c = 1; c < 4; ++c) q[c].pos = q[0].pos;
    }
    return total;
}

}  // namespace engine
