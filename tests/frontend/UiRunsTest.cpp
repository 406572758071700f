/*
 * Tests how UiRuns::Split divides a draw command's triangles into runs by the kind of pixel work
 * they need. Each case lays quads side by side, builds their vertices and indices, and compares
 * the kinds of the resulting runs in order. The loop over the runs also proves that they cover the
 * index range without gaps or overlaps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/UiRuns.h"

using namespace engine;

namespace {

const ImVec2 kWhite(0.5f, 0.5f);

// A quad of `side` pixels as two triangles: a flat colour (the atlas's white texel) or a glyph.
struct Quad {
    // Size matters to the grouping: 100 gives a quad of 10000 pixels, while 10 gives 100 pixels,
    // few enough to join a neighbouring run.
    float side;
    bool glyph;
    unsigned alpha;
};

// The expected list holds one kind per run, not per quad. With atlas false the quads belong to
// some other texture.
struct RunsCase {
    std::string name;
    std::vector<Quad> quads;
    bool atlas;
    std::vector<UiPixelKind> expected;
};

void PrintTo(const RunsCase& c, std::ostream* os) {
    *os << c.name;
}

class UiRunsSplit : public testing::TestWithParam<RunsCase> {};

TEST_P(UiRunsSplit, GroupsTrianglesInOrderByWhatTheirPixelsNeed) {
    const RunsCase& c = GetParam();
    std::vector<ImDrawVert> vtx;
    std::vector<ImDrawIdx> idx;
    float x = 0;
    for (const Quad& q : c.quads) {
        const ImU32 col = IM_COL32(200, 100, 50, q.alpha);
        // Indices count from the quad's first vertex, so this is read before its four are added.
        const auto base = static_cast<ImDrawIdx>(vtx.size());
        const ImVec2 uv = q.glyph ? ImVec2(0.1f, 0.2f) : kWhite;
        for (const ImVec2 p : {ImVec2(x, 0), ImVec2(x + q.side, 0), ImVec2(x + q.side, q.side), ImVec2(x, q.side)})
            vtx.push_back({p, uv, col});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<ImDrawIdx>(base + k));
        x += q.side;
    }
    // Split must replace this entry. If it appended instead, the first run would start at 7 and
    // not at 0.
    std::vector<UiRun> runs = {{7, 7, UiPixelKind::Opaque}};  // what a previous command left
    UiRuns::Split(vtx.data(), idx.data(), static_cast<unsigned>(idx.size()), c.atlas, kWhite, runs);
    std::vector<UiPixelKind> kinds;
    // The index at which the next run has to begin.
    unsigned next = 0;
    for (const UiRun& r : runs) {
        kinds.push_back(r.kind);
        EXPECT_EQ(r.firstIndex, next) << "runs must cover the indices in their order";
        // A run holds whole triangles; three indices make one.
        EXPECT_EQ(r.count % 3, 0u);
        next += r.count;
    }
    // Together with the start checks, this shows that no index at the end was dropped.
    EXPECT_EQ(next, idx.size());
    EXPECT_EQ(kinds, c.expected);
}

using K = UiPixelKind;
// In the first row each quad has six indices, so the runs start at 0, 6 and 12: see-through flat,
// glyph, then opaque flat. A small flat quad can be drawn as Textured because the white texel
// leaves its colour unchanged. The empty row expects no runs at all, so the leftover entry must go
// even when there is nothing to split.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRunsSplit,
    testing::Values(
        RunsCase{"big_runs_keep_their_kinds",
                 {{100, false, 128}, {100, true, 255}, {100, false, 255}},
                 true,
                 {K::Solid, K::Textured, K::Opaque}},
        RunsCase{"alike_quads_make_one_run", {{50, false, 255}, {50, false, 255}, {50, false, 255}}, true, {K::Opaque}},
        RunsCase{"a_small_flat_quad_between_glyphs_is_drawn_as_they_are",
                 {{100, true, 255}, {10, false, 255}, {100, true, 255}},
                 true,
                 {K::Textured}},
        RunsCase{"a_small_start_goes_the_next_run_s_way", {{10, false, 255}, {100, true, 255}}, true, {K::Textured}},
        RunsCase{"a_faded_edge_after_an_opaque_fill_blends",
                 {{100, false, 255}, {100, false, 0}},
                 true,
                 {K::Opaque, K::Solid}},
        RunsCase{"another_texture_is_always_read", {{100, false, 255}}, false, {K::Textured}},
        RunsCase{"nothing_to_draw", {}, true, {}}));

}  // namespace
