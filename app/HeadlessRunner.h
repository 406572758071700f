#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

// Plays `--levels N` levels with the bot at a fixed step of 1/60 s and prints one JSON line per
// finished level, then a summary line. Returns the exit code.
int RunHeadless(engine::Engine& engine, const Options& options, std::ostream& out, std::ostream& err);
