#pragma once

namespace engine {

// How long the process has existed, from the kernel's record of its start: what a player waits from
// launching the game, loading its libraries included.
class ProcessClock {
public:
    // Milliseconds since the process started; the kernel keeps the start in ticks (10 ms on most
    // systems), so the figure may run up to one tick long. Negative when it cannot be told.
    static double SinceStartMs();
};

}  // namespace engine
