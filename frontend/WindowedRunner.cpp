#include "frontend/WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "frontend/FrameStats.h"
#include "frontend/WindowedSession.h"

namespace engine {

int RunWindowed(Engine& engine, const WindowedOptions& o) {
    using Clock = std::chrono::steady_clock;
    const bool screenshot = !o.screenshotPath.empty();
    const bool bench = o.benchFrames > 0;
    WindowedSession session(engine);
    // Screenshots and benchmarks run unattended, often where no sound device exists.
    if (int rc = session.Open(o, !screenshot && !bench); rc != 0) return rc;

    FrameStats stats;
    if (bench) stats.Reserve(static_cast<size_t>(o.benchFrames));
    const bool fixed = o.fixedStep || screenshot || bench;
    auto last = Clock::now();
    for (bool first = true;; first = false) {
        const auto start = Clock::now();
        float dt = std::chrono::duration<float>(start - last).count();
        last = start;
        if (fixed || first) dt = 1.0f / 60.0f;

        if (o.beforeFrame) o.beforeFrame(dt);
        if (!session.Frame(dt) || Screen::quitRequested()) return 0;
        // Unscaled: a paused game (time scale 0) still gets its picture taken.
        if (screenshot && engine.TimeData().unscaledTime + 1e-6 >= static_cast<double>(o.screenshotAfterSeconds)) {
            std::string error;
            if (!session.WriteScreenshot(o.screenshotPath, error)) {
                std::cerr << "Screenshot: " << error << "\n";
                return 1;
            }
            return 0;
        }
        session.Present();

        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        session.SetLastFrameMs(static_cast<float>(ms));
        if (bench) {
            stats.Add(ms);
            if (static_cast<int>(stats.Count()) >= o.benchFrames) {
                std::cout << stats.SummaryJson() << std::endl;
                return 0;
            }
        } else if (!fixed && ms < 4.0) {
            // Where vsync is not honoured, do not spin a core for frames nobody sees.
            SDL_Delay(static_cast<Uint32>(4.0 - ms));
        }
    }
}

}  // namespace engine
