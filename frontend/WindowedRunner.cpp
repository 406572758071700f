#include "frontend/WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/time/FrameLimiter.h"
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
    FrameLimiter limiter;
    int paced = 0;
    auto last = Clock::now();
    for (bool first = true;; first = false) {
        const auto start = Clock::now();
        float dt = std::chrono::duration<float>(start - last).count();
        last = start;
        if (fixed || first) dt = 1.0f / 60.0f;

        if (o.finished && o.finished()) return 0;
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
        if (first) stats.SetFirstFrameMs(session.firstPresentMs());

        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        session.SetLastFrameMs(static_cast<float>(ms));
        if (bench) {
            stats.Add(ms);
            if (static_cast<int>(stats.Count()) >= o.benchFrames) {
                std::cout << stats.SummaryJson() << std::endl;
                return 0;
            }
        }
        if (!fixed) {
            // The game's target frame rate paces the window; with none, at most 250 frames a second, so
            // that where vsync is not honoured a core does not spin for frames nobody sees.
            const int target = Device::targetFrameRate();
            if (target != paced) session.SetSwapInterval(target);
            paced = target;
            const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
            const double wait = limiter.WaitBefore(now, target > 0 ? target : 250);
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
}

}  // namespace engine
