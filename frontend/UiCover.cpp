#include "frontend/UiCover.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {
// The widget pass cuts its scissor from the clip rectangle to whole pixels, and a filled shape's
// soft edge starts where its opaque part ends: keep a pixel clear of both.
constexpr float kMargin = 1.0f;

bool Opaque(const ImDrawVert& v, ImVec2 white) {
    const ImU32 alpha = static_cast<ImU32>(0xFF) << IM_COL32_A_SHIFT;
    return v.uv.x == white.x && v.uv.y == white.y && (v.col & alpha) == alpha;
}

bool Inside(const ImDrawVert& v, const ImVec4& clip) {
    return v.pos.x >= clip.x + kMargin && v.pos.y >= clip.y + kMargin && v.pos.x <= clip.z - kMargin &&
           v.pos.y <= clip.w - kMargin;
}

float Cross(ImVec2 a, ImVec2 b, ImVec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool InTriangle(ImVec2 a, ImVec2 b, ImVec2 c, ImVec2 p) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// One fan: triangles idx[first..end) all starting at the same vertex, together a convex shape.
struct Fan {
    const ImDrawVert* vtx;
    const ImDrawIdx* idx;
    unsigned first, end;
    bool Holds(ImVec2 p) const {
        for (unsigned i = first; i < end; i += 3)
            if (InTriangle(vtx[idx[i]].pos, vtx[idx[i + 1]].pos, vtx[idx[i + 2]].pos, p)) return true;
        return false;
    }
};

// The fan's outline (its first corner, then each triangle's far edge) turns one way throughout.
bool Convex(const Fan& f) {
    // Each triangle starts where the one before it ended, or this is no fan.
    for (unsigned i = f.first + 3; i < f.end; i += 3)
        if (f.idx[i + 1] != f.idx[i - 1]) return false;
    const auto at = [&](unsigned n) {  // n-th corner of the outline
        return f.vtx[f.idx[n == 0 ? f.first : n == 1 ? f.first + 1 : f.first + 3 * (n - 2) + 2]].pos;
    };
    const unsigned corners = (f.end - f.first) / 3 + 2;
    float sign = 0.0f;
    for (unsigned n = 0; n < corners; ++n) {
        const float c = Cross(at(n), at((n + 1) % corners), at((n + 2) % corners));
        if (c == 0.0f) continue;
        if (sign == 0.0f) sign = c;
        if ((c > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
}
}  // namespace

void UiCover::Collect(const ImDrawList& list, ImTextureID atlas, ImVec2 whiteUv, ImVec2 viewMin, ImVec2 viewMax,
                      std::vector<Rect>& out) {
    const float w = viewMax.x - viewMin.x, h = viewMax.y - viewMin.y;
    if (w <= 0.0f || h <= 0.0f) return;
    const auto ndc = [&](float x, float y) {
        return Vector2(2.0f * (x - viewMin.x) / w - 1.0f, 1.0f - 2.0f * (y - viewMin.y) / h);
    };
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback || cmd.TextureId != atlas) continue;
        const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
        const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
        const auto usable = [&](unsigned i) {
            for (unsigned k = 0; k < 3; ++k) {
                const ImDrawVert& v = vtx[idx[i + k]];
                if (!Opaque(v, whiteUv) || !Inside(v, cmd.ClipRect)) return false;
            }
            return true;
        };
        for (unsigned i = 0; i + 2 < cmd.ElemCount;) {
            if (!usable(i)) {
                i += 3;
                continue;
            }
            Fan fan{vtx, idx, i, i + 3};
            while (fan.end + 2 < cmd.ElemCount && idx[fan.end] == idx[i] && usable(fan.end)) fan.end += 3;
            i = fan.end;
            if (fan.end - fan.first < 6 || !Convex(fan)) continue;  // a lone triangle holds little
            ImVec2 mn(FLT_MAX, FLT_MAX), mx(-FLT_MAX, -FLT_MAX);
            for (unsigned k = fan.first; k < fan.end; ++k) {
                const ImVec2 p = vtx[idx[k]].pos;
                mn = ImVec2(std::min(mn.x, p.x), std::min(mn.y, p.y));
                mx = ImVec2(std::max(mx.x, p.x), std::max(mx.y, p.y));
            }
            // The bounds, drawn in until all four corners lie in the shape (a rounded card's
            // corners cut off a little): the shape being convex, the whole rectangle then does.
            for (float in = kMargin; in < 64.0f; in *= 2.0f) {
                const ImVec2 a(mn.x + in, mn.y + in), b(mx.x - in, mx.y - in);
                if (b.x - a.x < kSmallestSide || b.y - a.y < kSmallestSide) break;
                if (fan.Holds(a) && fan.Holds(b) && fan.Holds(ImVec2(a.x, b.y)) && fan.Holds(ImVec2(b.x, a.y))) {
                    out.push_back({ndc(a.x, b.y), ndc(b.x, a.y)});
                    break;
                }
            }
        }
    }
}

}  // namespace engine
