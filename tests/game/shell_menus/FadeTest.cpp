/*
 * Runs one delayed ScreenFadeX::InOut on a bare engine with a canvas and an image, while the time
 * scale is 0. It notes when the two callbacks fire and the image's opacity after each frame, then
 * compares both with a timetable in real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/shell/ScreenFadeX.h"

namespace {

// A level's fade runs while its game stands still (pause, role panel): every step of a delayed
// combined fade keeps to real time, and frames of uneven length do not change when things happen.
TEST(ScreenFade, ADelayedCombinedFadeKeepsToRealTimeWhileTheGameIsStopped) {
    engine::Engine engine;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* fader = canvas->AddComponent<ScreenFadeX>();
    engine::GameObject* imageObject = engine::GameObject::Create("Fade");
    imageObject->transform().SetParent(&canvas->transform());
    auto* image = imageObject->AddComponent<engine::Image>();
    imageObject->SetActive(false);
    fader->fadeImage = image;
    engine::Time::SetTimeScale(0.0f);

    std::vector<std::pair<std::string, double>> events;
    const double start = engine::Time::unscaledTimeAsDouble();
    auto at = [start] { return engine::Time::unscaledTimeAsDouble() - start; };
    // Expected course in seconds: hidden until 1.0, rising to full at 1.5 where "a" fires, full
    // until 2.0, falling to nothing at 2.5 where "b" fires.
    fader->InOut(
        1.0f, true, 0.5f, 1.0f, [&] { events.emplace_back("a", at()); }, [&] { events.emplace_back("b", at()); });
    std::vector<std::pair<double, float>> alpha;  // (real time, opacity) while the image is up
    for (int i = 0; at() < 3.0; ++i) {
        // One frame in three is five times as long as the others.
        engine.Frame(i % 3 == 0 ? 0.05f : 0.01f);
        if (imageObject->activeSelf()) alpha.emplace_back(at(), image->color.a);
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "a");
    // The margin is a little over one long frame of 0.05 s, and the later one a little over two.
    EXPECT_NEAR(events[0].second, 1.5, 0.06);
    EXPECT_EQ(events[1].first, "b");
    EXPECT_NEAR(events[1].second, 2.5, 0.11);
    for (const auto& [t, a] : alpha) {
        if (t < 0.99) ADD_FAILURE() << "the image came up during the delay, at " << t;
        if (t > 1.05 && t < 1.45) {
            // At 1.25 s the opacity should be 0.25 / 0.5 = 0.5. A long frame moves it by 0.1,
            // hence the margin of 0.11.
            EXPECT_NEAR(a, (t - 1.0) / 0.5, 0.11) << t;
        } else if (t > 1.55 && t < 1.95) {
            EXPECT_FLOAT_EQ(a, 1.0f) << t;
        } else if (t > 2.05 && t < 2.45) {
            EXPECT_NEAR(a, 1.0 - (t - 2.0) / 0.5, 0.11) << t;
        }
    }
    EXPECT_FALSE(imageObject->activeSelf());
    EXPECT_EQ(engine::Time::time(), 0.0f);
    // The scale is set through a static call, not on this engine, so it is put back.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
