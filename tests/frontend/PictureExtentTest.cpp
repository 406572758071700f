#include <gtest/gtest.h>

#include "frontend/MipChain.h"
#include "frontend/PictureExtent.h"

using namespace engine;

namespace {
// A clear w x h picture with the texels of [x0, x1] x [y0, y1] opaque, and its whole chain added.
PictureExtent ChainOf(int w, int h, int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) rgba[static_cast<size_t>((y * w + x) * 4 + 3)] = 255;
    PictureExtent e;
    e.AddLevel(rgba, w, h);
    while (w > 1 || h > 1) {
        rgba = MipChain::Half(rgba, w, h);
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        e.AddLevel(rgba, w, h);
    }
    return e;
}
}  // namespace

TEST(PictureExtent, TheDrawnPartHoldsEverySampleThatCanShowAndLeavesTheClearRest) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;  // the inked texels of a 64 x 64 picture
        float pixels;        // drawn across
        float u0, v0, u1, v1;
    };
    const Case cases[] = {
        // Drawn at its size: level 0 and 1 may be read; level 1's texels are two wide.
        {"a square in the middle, full size", 24, 24, 39, 39, 64, 22.0f / 64, 22.0f / 64, 42.0f / 64, 42.0f / 64},
        {"a wide strip low down", 4, 2, 59, 9, 64, 2.0f / 64, 0.0f, 62.0f / 64, 12.0f / 64},
        // Drawn at a quarter: levels up to 3 (8 x 8 texels) may be read.
        {"the middle square, quarter size", 24, 24, 39, 39, 16, 16.0f / 64, 16.0f / 64, 48.0f / 64, 48.0f / 64},
        // Drawn tiny, the coarsest levels count and they cover everything.
        {"the middle square, two pixels", 24, 24, 39, 39, 2, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const PictureExtent e = ChainOf(64, 64, c.x0, c.y0, c.x1, c.y1);
        PictureExtent::Area a;
        ASSERT_TRUE(e.Visible(c.pixels, a)) << c.what;
        EXPECT_FLOAT_EQ(a.u0, c.u0) << c.what;
        EXPECT_FLOAT_EQ(a.v0, c.v0) << c.what;
        EXPECT_FLOAT_EQ(a.u1, c.u1) << c.what;
        EXPECT_FLOAT_EQ(a.v1, c.v1) << c.what;
        // Whatever bilinear sample of level 0 or 1 lies outside still reads only clear texels.
        EXPECT_LE(a.u0 * 64, c.x0 - 0.5f) << c.what;
        EXPECT_GE(a.u1 * 64, c.x1 + 1.5f) << c.what;
    }
}

TEST(PictureExtent, NothingInkedShowsNothingAndAnUnknownPictureShowsWhole) {
    PictureExtent::Area a;
    EXPECT_FALSE(ChainOf(8, 8, 0, 0, -1, -1).Visible(8, a));
    // No levels known (a picture made some other way): all of it is drawn.
    ASSERT_TRUE(PictureExtent().Visible(8, a));
    EXPECT_EQ(a.u0, 0.0f);
    EXPECT_EQ(a.v1, 1.0f);
    // A level shorter than its size says counts as all inked rather than being read past its end.
    PictureExtent shortLevel;
    shortLevel.AddLevel({0, 0, 0, 0}, 4, 4);
    ASSERT_TRUE(shortLevel.Visible(4, a));
    EXPECT_EQ(a.u0, 0.0f);
    EXPECT_EQ(a.u1, 1.0f);
}
