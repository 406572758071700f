/*
 * Checks which shapes UiCover::Collect reports as hiding the scene behind them. CoverOf has ImGui
 * itself tessellate the shapes into a draw list, without an ImGui context, and returns the
 * rectangles Collect finds. The table decides between covering and not covering for one shape at a
 * time, and the last tests check the rectangle's position and that shapes stay separate.
 */
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "frontend/UiCover.h"
#include "tests/frontend/WidgetListFixture.h"

using namespace engine;
using namespace widgetlist;

namespace {

// Filled by ImGui itself, soft edges and rounded corners as the widget renderer draws them.
struct Shape {
    ImVec2 mn, mx;
    ImU32 col = IM_COL32(240, 240, 240, 255);
    float rounding = 0.0f;
    ImTextureID texture = kAtlas;
    ImVec4 clip{0, 0, 1280, 800};
};

// The shared data must be filled in before the list is reset, because the reset copies
// InitialFlags into the list. It also adds the first draw command, which the push calls below
// expect to find.
std::vector<UiCover::Rect> CoverOf(const std::vector<Shape>& shapes) {
    ImDrawListSharedData shared;
    // AddRectFilled gives its vertices this coordinate, and Collect receives the same one to
    // recognise flat fills.
    shared.TexUvWhitePixel = kWhite;
    // Gives rounded shapes a fringe that fades to transparent, so their outermost vertices are not
    // opaque.
    shared.InitialFlags = ImDrawListFlags_AntiAliasedFill;
    shared.SetCircleTessellationMaxError(0.30f);  // the style's default
    ImDrawList list(&shared);
    list._ResetForNewFrame();
    for (const Shape& s : shapes) {
        list.PushClipRect(ImVec2(s.clip.x, s.clip.y), ImVec2(s.clip.z, s.clip.w));
        list.PushTextureID(s.texture);
        list.AddRectFilled(s.mn, s.mx, s.col, s.rounding);
        list.PopTextureID();
        list.PopClipRect();
    }
    std::vector<UiCover::Rect> out;
    UiCover::Collect(list, kAtlas, kWhite, kViewMin, kViewMax, out);
    return out;
}

// One shape and whether Collect should return a rectangle for it.
struct CoverCase {
    std::string name;
    Shape shape;
    bool covers;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class UiCoverCollect : public testing::TestWithParam<CoverCase> {};

// A covering shape yields exactly one rectangle, rounded or not, and the others yield none.
TEST_P(UiCoverCollect, OnlyOpaqueFlatShapesInsideTheirClipHideTheScene) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(CoverOf({c.shape}).size(), c.covers ? 1u : 0u);
}

// Several rows sit right at a limit: alpha 254 is already see-through, and a clip that ends at
// 300, exactly on the card's edge, counts as not inside. The last card is opaque but only 20
// pixels wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiCoverCollect,
    testing::Values(CoverCase{"OpaqueCard", {{100, 100}, {300, 300}}, true},
                    CoverCase{"RoundedCard", {{100, 100}, {300, 300}, IM_COL32_WHITE, 24.0f}, true},
                    CoverCase{"SeeThroughPanel", {{100, 100}, {300, 300}, IM_COL32(0, 0, 0, 254)}, false},
                    CoverCase{"Picture", {{100, 100}, {300, 300}, IM_COL32_WHITE, 0.0f, kPicture}, false},
                    CoverCase{"CutByItsClip",
                              {{100, 100}, {300, 300}, IM_COL32_WHITE, 0.0f, kAtlas, {0, 0, 200, 800}},
                              false},
                    CoverCase{"TouchingItsClip",
                              {{100, 100}, {300, 300}, IM_COL32_WHITE, 0.0f, kAtlas, {0, 0, 300, 800}},
                              false},
                    CoverCase{"TooSmallToBother", {{100, 100}, {120, 300}}, false}),
    [](const testing::TestParamInfo<CoverCase>& info) { return info.param.name; });

// The shape starts at the window's left edge, so its clip reaches 10 pixels past the window;
// otherwise the shape would touch its clip and be rejected. Device y points up: window y 40 maps
// to 1 and y 400, the middle of the view, to 0.
TEST(UiCover, TheRectangleLiesInsideTheShapeInTheViewsDeviceCoordinates) {
    // The top-left quarter of the view, which starts 40 below the window's top; corners rounded by 24.
    const auto rects = CoverOf({{{0, 40}, {640, 400}, IM_COL32_WHITE, 24.0f, kAtlas, {-10, -10, 1290, 810}}});
    ASSERT_EQ(rects.size(), 1u);
    const UiCover::Rect& r = rects[0];
    // Inside the quarter (-1..0 across, 0..1 up), drawn in past the rounded corners' cut but not much
    // further: the corners of a 24-pixel rounding lie 7 pixels in along the diagonal.
    const float px = 2.0f / 1280.0f, py = 2.0f / 720.0f;
    EXPECT_GT(r.min.x, -1.0f + 7 * px);
    EXPECT_GT(r.min.y, 0.0f + 7 * py);
    EXPECT_LT(r.max.x, 0.0f - 7 * px);
    EXPECT_LT(r.max.y, 1.0f - 7 * py);
    // The upper limit on the inset: 20 pixels across is 20 * 2 / 1280 = 0.03125 in device units.
    EXPECT_LT(r.min.x, -1.0f + 20 * px);
    EXPECT_GT(r.max.y, 1.0f - 20 * py);
}

// Both shapes have the same texture and clip, so ImGui can put them in one draw command. Collect
// must still tell them apart.
TEST(UiCover, EachShapeGetsItsOwn) {
    EXPECT_EQ(CoverOf({{{100, 100}, {300, 300}}, {{400, 100}, {600, 300}, IM_COL32_WHITE, 12.0f}}).size(), 2u);
}

}  // namespace
