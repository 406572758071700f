#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/monetization/ThreadDispatcher.h"

// Many threads posting while the main thread runs frames: every action runs once, on the main
// thread, in the order its thread posted it. Under ThreadSanitizer (the tsan preset) this also
// proves the queue free of races.
TEST(DispatcherStress, EightThreadsOfAHundredThousandActionsEachRunOnceInOrder) {
    constexpr int kThreads = 8;
    constexpr int kActions = 100000;
    engine::Engine engine;
    ThreadDispatcher::Initialize();
    const std::thread::id mainThread = std::this_thread::get_id();

    std::vector<std::int64_t> next(kThreads, 0);  // main thread only
    std::int64_t outOfOrder = 0, offMain = 0, total = 0;
    std::atomic<int> running{kThreads};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kActions; ++i)
                ThreadDispatcher::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    if (next[t] != i) ++outOfOrder;
                    next[t] = i + 1;
                    ++total;
                });
            running.fetch_sub(1);
        });

    int frames = 0;
    while (running.load() > 0) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    for (auto& p : posters) p.join();
    engine.Frame(1.0f / 60.0f);

    EXPECT_EQ(total, std::int64_t{kThreads} * kActions);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kActions) << "thread " << t;
    EXPECT_GT(frames, 0);
}
