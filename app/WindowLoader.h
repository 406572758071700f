#pragma once
#include "frontend/WindowedRunner.h"

// Opens the window module beside the executable and runs the game in it (RunWindowed's exit codes).
// A module that is missing or cannot be loaded is one stderr line naming it, and exit code 1.
int RunInWindow(engine::Engine& engine, const engine::WindowedOptions& options);
