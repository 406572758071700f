// The main-thread queue's drain, run once every frame. With nothing queued it must take no lock:
// the goal is at most 20 ns a drain (BM_DrainEmpty). The other two show what work costs.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/monetization/ThreadDispatcher.h"

namespace {

void BM_DrainEmpty(benchmark::State& state) {
    engine::Engine engine;
    ThreadDispatcher::Initialize();
    ThreadDispatcher::RunQueued();
    for (auto _ : state) ThreadDispatcher::RunQueued();
}
BENCHMARK(BM_DrainEmpty);

// One action posted and run per iteration.
void BM_EnqueueAndDrainOne(benchmark::State& state) {
    engine::Engine engine;
    ThreadDispatcher::Initialize();
    int ran = 0;
    for (auto _ : state) {
        ThreadDispatcher::Enqueue([&ran] { ++ran; });
        ThreadDispatcher::RunQueued();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_EnqueueAndDrainOne);

// A whole empty engine frame with the dispatcher in it, for scale.
void BM_EmptyFrameWithDispatcher(benchmark::State& state) {
    engine::Engine engine;
    ThreadDispatcher::Initialize();
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrameWithDispatcher);

}  // namespace
