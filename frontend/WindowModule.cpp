#include "frontend/WindowModule.h"

#include "frontend/WindowedRunner.h"

extern "C" int blendin_run_windowed(engine::Engine& engine, const engine::WindowedOptions& options) {
    return engine::RunWindowed(engine, options);
}

// The executable calls the entry through this type: a change of either side fails to build here.
[[maybe_unused]] constexpr engine::WindowModuleEntry kEntryType = &blendin_run_windowed;
