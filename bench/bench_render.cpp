// Frame cost of the front end on a scene of ~150 primitives and ~40 widgets: gathering the draw list
// on the CPU, and whole windowed frames (events, engine frame, 3D, widgets, swap) when a display is
// there (run under xvfb-run otherwise).
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <chrono>
#include <cstdlib>

#include "app/WorldSetup.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UISystem.h"
#include "frontend/FrameStats.h"
#include "frontend/SceneDrawList.h"
#include "frontend/UiRuns.h"
#include "frontend/WindowedSession.h"
#include "tests/frontend/RenderTestScene.h"

using namespace engine;


static void BM_CollectDrawList(benchmark::State& state) {
    Engine e;
    e.AddSystem<UISystem>();
    render_test::Build();
    e.Frame(1.0f / 60);
    Camera* cam = Camera::main();
    const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    SceneDrawList list;
    list.Collect(e.Components(), RenderSettings::shadowStrength, &vp);  // the lists find their size
    // Every allocation in the process, so the benchmark shows the draw path makes none per frame.
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        list.Collect(e.Components(), RenderSettings::shadowStrength, &vp);
        benchmark::DoNotOptimize(list.InstanceCount());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["instances"] = static_cast<double>(list.InstanceCount());
    state.counters["shadows"] = static_cast<double>(list.Blobs().size());
}
BENCHMARK(BM_CollectDrawList);

// The draw list of the Kitchen as the game builds it (some 3 200 components, 2 500 of them mesh
// renderers, most hidden: the hiders carry every prop shape of their setting).
static void BM_CollectKitchen(benchmark::State& state) {
    engine::PlayerPrefs::Close();
    Engine e;
    SetUpWorld(e, Options{});
    SceneManager::LoadScene("Kitchen");
    for (int i = 0; i < 120; ++i) e.Frame(1.0f / 60);
    Camera* cam = Camera::main();
    if (!cam) {
        state.SkipWithError("no camera in the Kitchen");
        return;
    }
    const Matrix4 vp = cam->ProjectionMatrix() * cam->ViewMatrix();
    SceneDrawList list;
    for (auto _ : state) {
        list.Collect(e.ComponentsOfType<MeshRenderer>(), RenderSettings::shadowStrength, &vp);
        benchmark::DoNotOptimize(list.InstanceCount());
    }
    state.counters["components"] = static_cast<double>(e.Components().size());
    state.counters["instances"] = static_cast<double>(list.InstanceCount());
}
BENCHMARK(BM_CollectKitchen)->Unit(benchmark::kMicrosecond);

// Sorting a screenful of widgets' triangles into runs (main thread, every frame): four rounded panels
// with their lips, forty lines of text, twenty icons' worth of circles.
static void BM_WidgetRuns(benchmark::State& state) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    io.DisplaySize = ImVec2(1280, 720);
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (int i = 0; i < 4; ++i) {
        const float y = 40.0f + 170.0f * static_cast<float>(i);
        dl->AddRectFilled(ImVec2(100, y), ImVec2(900, y + 150), IM_COL32(40, 44, 52, 220), 18.0f);
        dl->AddRectFilled(ImVec2(100, y + 144), ImVec2(900, y + 150), IM_COL32(0, 0, 0, 64), 18.0f,
                          ImDrawFlags_RoundCornersBottom);
    }
    for (int i = 0; i < 40; ++i)
        dl->AddText(ImVec2(120, 50.0f + 16.0f * static_cast<float>(i)), IM_COL32_WHITE, "Finding players... 0123456789");
    for (int i = 0; i < 20; ++i)
        dl->AddCircleFilled(ImVec2(1000, 30.0f + 34.0f * static_cast<float>(i)), 15.0f, IM_COL32(250, 200, 40, 255));
    std::vector<UiRun> runs;
    size_t made = 0;
    for (auto _ : state) {
        made = 0;
        for (const ImDrawCmd& cmd : dl->CmdBuffer) {
            UiRuns::Split(dl->VtxBuffer.Data + cmd.VtxOffset, dl->IdxBuffer.Data + cmd.IdxOffset, cmd.ElemCount,
                          cmd.TextureId == io.Fonts->TexID, io.Fonts->TexUvWhitePixel, runs);
            made += runs.size();
        }
        benchmark::DoNotOptimize(made);
    }
    state.counters["triangles"] = static_cast<double>(dl->IdxBuffer.Size / 3);
    state.counters["runs"] = static_cast<double>(made);
    ImGui::EndFrame();
    ImGui::DestroyContext();
}
BENCHMARK(BM_WidgetRuns)->Unit(benchmark::kMicrosecond);

static void BM_WindowedFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no DISPLAY: run under xvfb-run -a -s '-screen 0 1280x720x24'");
        return;
    }
    Engine e;
    e.AddSystem<UISystem>();
    render_test::Build();
    WindowedSession session(e);
    WindowedOptions o;
    o.benchFrames = 1;  // no vsync
    if (session.Open(o, false) != 0) {
        state.SkipWithError("no window");
        return;
    }
    for (int i = 0; i < 10; ++i) {  // warm-up: fonts, buffers, thumbnails
        session.Frame(1.0f / 60);
        session.Present();
    }
    FrameStats stats;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        session.Frame(1.0f / 60);
        session.Present();
        stats.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["median_ms"] = stats.Median();
    state.counters["p99_ms"] = stats.Percentile(99);
    state.counters["max_ms"] = stats.Max();
    state.counters["draw_calls"] = session.renderer().drawCalls();
    state.counters["widgets"] = session.widgets().widgetsDrawn();
    state.counters["widget_draw_calls"] = session.widgetsGl().drawCalls();
}
BENCHMARK(BM_WindowedFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
