#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/time/FrameLimiter.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// The window's loop on a clock of its own: wait as the limiter says, run the engine's frame with
// the time that really passed, then spend `work` seconds drawing it.
class PacedLoop {
public:
    explicit PacedLoop(Engine& e) : m_Engine(e) {}
    // The engine's unscaled frame times of `frames` frames, each costing work(i) seconds.
    template <class Work>
    std::vector<float> Run(int frames, Work work) {
        std::vector<float> dts;
        for (int i = 0; i < frames; ++i) {
            m_Now += m_Limiter.WaitBefore(m_Now, Device::targetFrameRate());
            const double dt = m_Last < 0.0 ? 1.0 / 60.0 : m_Now - m_Last;
            m_Last = m_Now;
            m_Engine.Frame(static_cast<float>(dt));
            dts.push_back(Time::unscaledDeltaTime());
            m_Now += work(i);
        }
        return dts;
    }

private:
    Engine& m_Engine;
    FrameLimiter m_Limiter;
    double m_Now = 100.0, m_Last = -1.0;
};

struct PaceCase {
    int target;
    double work;      // seconds a frame takes to draw
    double expected;  // seconds between frames once settled
};

class FramePacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacing, TheEngineClockTicksAtTheTargetRateOrAsFastAsTheWorkAllows) {
    const PaceCase c = GetParam();
    Engine engine;
    Device::SetTargetFrameRate(c.target);
    PacedLoop loop(engine);
    const std::vector<float> dts = loop.Run(40, [&](int) { return c.work; });
    for (size_t i = 2; i < dts.size(); ++i) ASSERT_NEAR(dts[i], c.expected, 1e-4) << "frame " << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, FramePacing,
                         ::testing::Values(PaceCase{30, 0.005, 1.0 / 30}, PaceCase{60, 0.005, 1.0 / 60},
                                           PaceCase{60, 0.0, 1.0 / 60}, PaceCase{30, 0.050, 0.050},
                                           PaceCase{-1, 0.004, 0.004}));

TEST(FrameLimiter, AfterAHitchTheScheduleStartsAgainInsteadOfRushingFramesToCatchUp) {
    Engine engine;
    Device::SetTargetFrameRate(60);
    PacedLoop loop(engine);
    const std::vector<float> dts = loop.Run(20, [](int i) { return i == 5 ? 0.5 : 0.002; });
    EXPECT_NEAR(dts[6], 0.5, 1e-4);
    for (size_t i = 7; i < dts.size(); ++i) EXPECT_NEAR(dts[i], 1.0 / 60, 1e-4) << "frame " << i;
}

TEST(FrameLimiter, ANewTargetTakesHoldFromTheNextFrameAndWaitsDoNotDrift) {
    Engine engine;
    Device::SetTargetFrameRate(60);
    PacedLoop loop(engine);
    loop.Run(10, [](int) { return 0.003; });
    Device::SetTargetFrameRate(30);
    // Uneven work under the period: the frames still come on the 30 Hz grid.
    const std::vector<float> dts = loop.Run(60, [](int i) { return 0.001 * (i % 7); });
    double total = 0.0;
    for (size_t i = 1; i < dts.size(); ++i) {
        EXPECT_NEAR(dts[i], 1.0 / 30, 1e-4) << "frame " << i;
        total += dts[i];
    }
    EXPECT_NEAR(total, 59.0 / 30.0, 1e-3);
}

TEST(QualityLevel, IsKeptWithinTheEnginesLevels) {
    Engine engine;
    for (auto [asked, kept] : {std::pair{-3, 0}, {0, 0}, {2, 2}, {3, 3}, {7, 3}}) {
        Device::SetQualityLevel(asked);
        EXPECT_EQ(Device::GetQualityLevel(), kept) << asked;
    }
}

}  // namespace
