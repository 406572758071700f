/*
 * Checks the halving step that picture chains are built from. A table of small RGBA buffers goes
 * through MipChain::Half, and the bytes that come back are compared with hand-computed means,
 * including odd, one-row, one-pixel and short input.
 */
#include <gtest/gtest.h>

#include "frontend/MipChain.h"

using namespace engine;

TEST(MipChain, EachPixelIsTheMeanOfTheTwoByTwoItCovers) {
    struct Case {
        const char* what;
        int w, h;
        std::vector<uint8_t> in;
        int nw, nh;
        std::vector<uint8_t> out;
    };
    const Case cases[] = {
        {"2 x 2, rounded to nearest", 2, 2, {0, 10, 255, 255, 1, 10, 255, 0, 0, 10, 0, 255, 0, 11, 0, 0}, 1, 1,
         {0, 10, 128, 128}},
        {"odd width: the last column is left out", 3, 2,
         {40, 0, 0, 0, 80, 0, 0, 0, 255, 255, 255, 255, 40, 0, 0, 0, 80, 0, 0, 0, 255, 255, 255, 255}, 1, 1,
         {60, 0, 0, 0}},
        {"one row: only the width halves", 4, 1, {0, 0, 0, 0, 100, 0, 0, 0, 7, 7, 7, 7, 9, 9, 9, 9}, 2, 1,
         {50, 0, 0, 0, 8, 8, 8, 8}},
        {"one pixel stays one pixel", 1, 1, {1, 2, 3, 4}, 1, 1, {1, 2, 3, 4}},
        // A buffer shorter than its size says is not read past its end.
        {"short buffer", 2, 2, {9, 9, 9, 9}, 1, 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MipChain::Half(c.in, c.w, c.h), c.out) << c.what;
        // Four bytes per pixel tie nw and nh to the result: the 4 x 1 row must come back as 2 x 1,
        // so 8 bytes.
        EXPECT_EQ(MipChain::Half(c.in, c.w, c.h).size(), static_cast<size_t>(c.nw * c.nh * 4)) << c.what;
    }
}
