/*
 * Groups a command's triangles into runs by what their pixels cost to draw. Split classifies each
 * triangle with KindOf, grows one pending run and weighs areas to decide whether a change of kind
 * is worth a separate draw. Triangles keep their order, since later ones paint over earlier ones,
 * and a run only ever moves to a more general kind.
 */
#include "frontend/UiRuns.h"

#include <cmath>

namespace engine {

namespace {
// The run still growing, with its summed triangle area in square pixels.
struct Pending {
    UiRun run;
    float pixels = 0.0f;
};

// Flat means that all three corners sit exactly on the white texel; one corner elsewhere makes the
// triangle Textured. One corner below full alpha makes a flat one Solid.
UiPixelKind KindOf(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c, bool atlasWhite, ImVec2 white) {
    if (!atlasWhite) return UiPixelKind::Textured;
    for (const ImDrawVert* v : {&a, &b, &c})
        if (v->uv.x != white.x || v->uv.y != white.y) return UiPixelKind::Textured;
    const ImU32 opaque = static_cast<ImU32>(0xFF) << IM_COL32_A_SHIFT;
    const ImU32 mask = static_cast<ImU32>(0xFF) << IM_COL32_A_SHIFT;
    for (const ImDrawVert* v : {&a, &b, &c})
        if ((v->col & mask) != opaque) return UiPixelKind::Solid;
    return UiPixelKind::Opaque;
}
}  // namespace

void UiRuns::Split(const ImDrawVert* vtx, const ImDrawIdx* idx, unsigned count, bool atlasWhite, ImVec2 white,
                   std::vector<UiRun>& out) {
    out.clear();
    bool open = false;
    Pending cur;
    for (unsigned i = 0; i + 2 < count; i += 3) {
        const ImDrawVert &a = vtx[idx[i]], &b = vtx[idx[i + 1]], &c = vtx[idx[i + 2]];
        const UiPixelKind kind = KindOf(a, b, c, atlasWhite, white);
        // Half the cross product of two edges; the absolute value lets either winding count. Legs
        // of 40 and 30 give 600. Clipping is not considered.
        const float pixels =
            0.5f * std::fabs((b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y));
        if (!open) {
            cur = {{i, 3, kind}, pixels};
            open = true;
            continue;
        }
        if (kind == cur.run.kind) {
            cur.run.count += 3;
            cur.pixels += pixels;
            continue;
        }
        // A different kind: one triangle says little about the run it starts, so peek at how far it goes.
        unsigned end = i + 3;
        float runPixels = pixels;
        while (end + 2 < count) {
            const ImDrawVert &d = vtx[idx[end]], &e = vtx[idx[end + 1]], &f = vtx[idx[end + 2]];
            if (KindOf(d, e, f, atlasWhite, white) != kind) break;
            runPixels += 0.5f * std::fabs((e.pos.x - d.pos.x) * (f.pos.y - d.pos.y) - (f.pos.x - d.pos.x) * (e.pos.y - d.pos.y));
            end += 3;
        }
        const unsigned n = end - i;
        // Relies on the enum running from simple to general. After a Textured run, 200 pixels of
        // Opaque join it, while 2000 start a run of their own.
        if (kind < cur.run.kind && runPixels < kSmallRunPixels) {
            // Small and simpler: drawn the current way.
            cur.run.count += n;
            cur.pixels += runPixels;
        } else if (kind > cur.run.kind && cur.pixels < kSmallRunPixels) {
            // What came so far is small: it goes the new run's way.
            cur.run.count += n;
            cur.run.kind = kind;
            cur.pixels += runPixels;
        } else {
            out.push_back(cur.run);
            cur = {{i, n, kind}, runPixels};
        }
        // The loop adds 3, so it resumes at end, the first triangle not yet taken.
        i = end - 3;
    }
    if (open) out.push_back(cur.run);
    // Neighbours that ended up alike become one draw.
    size_t w = 0;
    // Compacts in place: w never passes r, so no run is overwritten before it is read.
    for (size_t r = 0; r < out.size(); ++r) {
        if (w > 0 && out[w - 1].kind == out[r].kind && out[w - 1].firstIndex + out[w - 1].count == out[r].firstIndex)
            out[w - 1].count += out[r].count;
        else
            out[w++] = out[r];
    }
    out.resize(w);
}

}  // namespace engine
