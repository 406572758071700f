#pragma once
#include <string>

#include "app/CommandLine.h"
#include "app/ReplaySetup.h"

// Wires the layers and runs the game, windowed or headless. Returns the exit code. saveProblem, when
// not empty, says why the data folder cannot be written; the window shows it. A tape records the
// frames, or plays them back.
int RunGame(const Options& options, const std::string& dataDir, const std::string& saveProblem = {},
            GameTape* tape = nullptr);
