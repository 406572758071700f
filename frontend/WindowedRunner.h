#pragma once
#include <functional>
#include <string>

namespace engine {

class Engine;

struct WindowedOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Non-empty: play `screenshotAfterSeconds` of game time, write the window as a PNG there, exit.
    std::string screenshotPath;
    float screenshotAfterSeconds = 0.0f;
    // Above 0: draw this many frames, print {"frames":N,"min":…,"median":…,"p99":…,"max":…,
    // "first_frame_ms":…} (ms; the last from the process's start to its first frame presented) on
    // stdout and nothing else, exit.
    int benchFrames = 0;
    // Every frame advances the game by 1/60 s whatever the clock says (screenshots, benchmarks).
    bool fixedStep = false;
    // Run on a worker thread while the window opens (loading the first scene: the two take about as
    // long), joined before the first frame; nothing else touches the engine meanwhile. False ends the
    // run with 1 (it has said why).
    std::function<bool()> prepare;
    // Called before every frame with its time step: a stand-in player feeding the input.
    std::function<void(float dt)> beforeFrame;
    // Asked before every frame: true ends the run (a replay at the end of its recording).
    std::function<bool()> finished;
};

// Runs the game in a window until it is closed (or the screenshot or benchmark is done). The engine
// is ready: systems added, first scene loaded. Returns 0 when all went well; 3 with one stderr line
// "No display available: …" when no window can be opened; 1 on another failure.
int RunWindowed(Engine& engine, const WindowedOptions& options);

}  // namespace engine
