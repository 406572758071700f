#include <gtest/gtest.h>

#include <cmath>

#include "frontend/RasterizerThreads.h"

using namespace engine;

namespace {

TEST(RasterizerThreads, TheCapFollowsTheCoresLeftIdle) {
    struct Case {
        int cores;
        double load;
        int expected;
    };
    const Case cases[] = {
        {13, 0.0, 8},       // quiet: the most that helps
        {13, 6.5, 6},       // the cores left idle
        {13, 30.0, 4},      // busier than its cores: fewer threads spend less CPU on the same frames
        {6, 1.5, 4},        // never below the least that keeps the frame filled in parallel
        {2, 0.0, 2},        // never more threads than cores
        {2, 40.0, 2},
        {1, 0.0, 1},
        {0, 0.0, 1},        // a machine that says it has no cores still draws
        {16, -3.0, 8},      // a nonsensical load counts as none
        {16, NAN, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasterizerThreads::CapFor(c.cores, c.load), c.expected) << c.cores << " cores, load " << c.load;
}

}  // namespace
