#pragma once
#include <string>

#include "app/CommandLine.h"

// Wires the layers and runs the game, windowed or headless. Returns the exit code.
int RunGame(const Options& options, const std::string& dataDir);
