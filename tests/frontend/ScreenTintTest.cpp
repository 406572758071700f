/*
 * Checks ScreenTint::Fold on hand-built ImGui draw lists. Add turns rectangles into vertices,
 * indices and draw commands. Fold then edits the list in place and returns a scale and an offset,
 * which stand for the full-view backdrops it took out. The table-driven test compares that tint
 * and which rectangles were collapsed; the last test reads vertex colours to see how shapes drawn
 * before and after a backdrop are treated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ScreenTint.h"
#include "tests/frontend/WidgetListFixture.h"

using namespace engine;
using namespace widgetlist;

namespace {

// What a widget list holds, as ImGui's filled rectangles: one command per entry that starts one.
struct Rect {
    // Top-left and bottom-right corners in window pixels, y pointing down.
    ImVec2 mn, mx;
    ImU32 col;
    ImTextureID texture = kAtlas;
    ImVec4 clip{0, 0, 1280, 800};
};

// Appends a rectangle as four vertices and six indices, so rectangle i owns vertices 4*i to 4*i+3.
// The tests below rely on that layout to find a rectangle again.
void Add(ImDrawList& list, const Rect& r) {
    if (list.CmdBuffer.empty() || list.CmdBuffer.back().TextureId != r.texture ||
        list.CmdBuffer.back().ClipRect.z != r.clip.z || list.CmdBuffer.back().ClipRect.y != r.clip.y) {
        ImDrawCmd cmd;
        cmd.ClipRect = r.clip;
        cmd.TextureId = r.texture;
        // The command's indices start at the present end of the index buffer, so this must be read
        // before the rectangle's own six are pushed. ElemCount starts at zero and grows by six per
        // rectangle.
        cmd.IdxOffset = static_cast<unsigned>(list.IdxBuffer.Size);
        list.CmdBuffer.push_back(cmd);
    }
    // Taken before the vertices are pushed, so that the indices below point at this rectangle's
    // own corners.
    const ImDrawIdx v = static_cast<ImDrawIdx>(list.VtxBuffer.Size);
    // Flat shapes sample the white texel; a picture gets some other coordinate, so that it does
    // not look like a flat fill.
    const ImVec2 uv = r.texture == kAtlas ? kWhite : ImVec2(0.25f, 0.75f);
    for (ImVec2 p : {r.mn, ImVec2(r.mx.x, r.mn.y), r.mx, ImVec2(r.mn.x, r.mx.y)})
        list.VtxBuffer.push_back({p, uv, r.col});
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (int i : {0, 1, 2, 0, 2, 3}) list.IdxBuffer.push_back(static_cast<ImDrawIdx>(v + i));
    list.CmdBuffer.back().ElemCount += 6;
}

// Covers just part of the view, so it is never a candidate for folding.
Rect Panel(ImU32 col) {
    return {{100, 100}, {300, 200}, col};
}
// Matches the view's corners exactly, which leaves the bars of a 1280 x 800 window uncovered.
Rect Backdrop(ImU32 col) {
    return {kViewMin, kViewMax, col};
}

// One row of the table. The folded list needs one entry per rectangle, as the test indexes it
// without a bounds check.
struct FoldCase {
    std::string name;
    std::vector<Rect> rects;
    // With bars, a rectangle over the whole window also darkens them and must stay in the list;
    // without bars the same rectangle folds.
    bool barsShown;
    std::vector<bool> folded;  // per rectangle: taken out
    float scale;               // of the tint returned
    float red;                 // its offset's red
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenTintFold : public testing::TestWithParam<FoldCase> {};

TEST_P(ScreenTintFold, TakesOutBackdropsOverTheWholeViewAndTintsWhatLayUnderThem) {
    const FoldCase& c = GetParam();
    ImDrawList list(nullptr);
    for (const Rect& r : c.rects) Add(list, r);
    // Copied first because Fold changes the list itself.
    const ImVector<ImDrawVert> before = list.VtxBuffer;
    const ScreenTint t = ScreenTint::Fold(list, kViewMin, kViewMax, c.barsShown, kAtlas, kWhite);
    EXPECT_NEAR(t.scale, c.scale, 1e-3f);
    EXPECT_NEAR(t.offset[0], c.red, 1e-3f);
    ASSERT_EQ(list.VtxBuffer.Size, before.Size) << "the list keeps its shape";
    for (size_t i = 0; i < c.rects.size(); ++i) {
        const ImDrawVert* q = list.VtxBuffer.Data + 4 * i;
        // Corners 0 and 2 are opposite, so when they coincide the rectangle has no area and draws
        // nothing. Folded shapes are collapsed this way instead of erased, which keeps the indices
        // and command offsets valid.
        const bool empty = q[0].pos.x == q[2].pos.x && q[0].pos.y == q[2].pos.y;
        EXPECT_EQ(empty, c.folded[i]) << "rectangle " << i;
    }
}

// Black at half (128: 0.502) leaves 0.498 of the picture; red at 0.2 adds 0.2 of red.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenTintFold,
    testing::Values(
        FoldCase{"BackdropAfterAPanel",
                 {Panel(IM_COL32(200, 100, 50, 255)), Backdrop(IM_COL32(0, 0, 0, 128))},
                 true,
                 {false, true},
                 0.498f,
                 0.0f},
        FoldCase{"TwoBackdropsCompose",
                 {Backdrop(IM_COL32(255, 0, 0, 51)), Panel(IM_COL32(0, 0, 0, 255)), Backdrop(IM_COL32(0, 0, 0, 128))},
                 true,
                 {true, false, true},
                 0.8f * 0.498f,
                 0.2f * 0.498f},
        FoldCase{"AnOpaqueBackdropHidesTheScene", {Backdrop(IM_COL32(255, 0, 0, 255))}, true, {true}, 0.0f, 1.0f},
        FoldCase{"SmallerThanTheView", {{{0, 41}, {1280, 760}, IM_COL32(0, 0, 0, 128)}}, true, {false}, 1.0f, 0.0f},
        FoldCase{"OntoTheBars", {{{0, 0}, {1280, 800}, IM_COL32(0, 0, 0, 128)}}, true, {false}, 1.0f, 0.0f},
        FoldCase{"OverTheWholeWindowWithoutBars",
                 {{{0, 0}, {1280, 800}, IM_COL32(0, 0, 0, 128)}},
                 false,
                 {true},
                 0.498f,
                 0.0f},
        FoldCase{"ClippedToLessThanTheView",
                 {{kViewMin, kViewMax, IM_COL32(0, 0, 0, 128), kAtlas, ImVec4(0, 0, 1280, 500)}},
                 true,
                 {false},
                 1.0f,
                 0.0f},
        FoldCase{"AfterAPicture",
                 {{{100, 100}, {300, 300}, IM_COL32_WHITE, kPicture}, Backdrop(IM_COL32(0, 0, 0, 128))},
                 true,
                 {false, false},
                 1.0f,
                 0.0f},
        FoldCase{"BeforeAPicture",
                 {Backdrop(IM_COL32(0, 0, 0, 128)), {{100, 100}, {300, 300}, IM_COL32_WHITE, kPicture}},
                 true,
                 {true, false},
                 0.498f,
                 0.0f}),
    [](const testing::TestParamInfo<FoldCase>& info) { return info.param.name; });

// A white backdrop of alpha 51 has a weight of 51/255 = 0.2. The red of the first panel becomes
// 200 * 0.8 + 255 * 0.2 = 211, and green and blue follow as 131 and 91.
TEST(ScreenTint, WhatWasDrawnBeforeABackdropGetsItsMixAndWhatCameAfterStaysAsItWas) {
    ImDrawList list(nullptr);
    Add(list, Panel(IM_COL32(200, 100, 50, 200)));
    Add(list, Backdrop(IM_COL32(255, 255, 255, 51)));
    Add(list, Panel(IM_COL32(10, 20, 30, 255)));
    ScreenTint::Fold(list, kViewMin, kViewMax, true, kAtlas, kWhite);
    // 0.8 of the colour plus 0.2 of white, alpha kept.
    EXPECT_EQ(list.VtxBuffer[0].col, IM_COL32(211, 131, 91, 200));
    EXPECT_EQ(list.VtxBuffer[3].col, IM_COL32(211, 131, 91, 200));
    // Vertex 8 is the first corner of the third rectangle, drawn over the backdrop and therefore
    // not mixed.
    EXPECT_EQ(list.VtxBuffer[8].col, IM_COL32(10, 20, 30, 255));
}

}  // namespace
