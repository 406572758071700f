#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

// Plays `--levels N` levels with the bot at a fixed step of 1/60 s and prints one JSON line per
// finished level, then a summary line. Returns the exit code. With a tape that plays back, the
// recorded frames play instead of the bot, to their end. `loadNow`: the scene loaded before the first
// frame (a run recorded in the window); -1 queues the splash for it.
int RunHeadless(engine::Engine& engine, const Options& options, std::ostream& out, std::ostream& err,
                int loadNow = -1);
