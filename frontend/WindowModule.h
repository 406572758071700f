#pragma once
// The front end is a module of its own (blendin-window.so beside the executable), opened only when
// a window is wanted, so a headless run never maps SDL, GL, X or sound libraries. The module finds
// the engine in the executable, which exports it.

namespace engine {

class Engine;
struct WindowedOptions;

constexpr const char* kWindowModuleFile = "blendin-window.so";
constexpr const char* kWindowModuleEntry = "blendin_run_windowed";
// RunWindowed behind a name dlsym can find.
using WindowModuleEntry = int (*)(Engine& engine, const WindowedOptions& options);

}  // namespace engine
