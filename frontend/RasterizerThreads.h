#pragma once
#include <string_view>

namespace engine {

// Mesa's software rasteriser (llvmpipe) starts one thread per core. Past eight they mostly wait for
// each other and for the cores the game and everything else on the machine want: a cap measured
// better (Kitchen p99 about 18 ms with 4 to 8 threads, 22 to 24 ms with 15, on a loaded 15-core
// machine). On a machine already busier than its cores, four threads spend less CPU on the same
// frames than eight, and the CPU is what such a machine gives out sparingly. A choice of the user's
// (LP_NUM_THREADS set) is left as it is; other drivers never read the setting, and it is taken back
// when the driver turns out not to be llvmpipe.
class RasterizerThreads {
public:
    static constexpr int kMost = 8;
    static constexpr int kLeast = 4;

    // Before the GL context is made. True when it set LP_NUM_THREADS.
    static bool CapBeforeContext();
    // Once the context tells its renderer: keeps the cap only where llvmpipe draws.
    static void KeepFor(std::string_view renderer);
    // The cap for a machine of `cores` cores whose load average is `load`: the cores left idle,
    // between kLeast and kMost, and never more than the cores.
    static int CapFor(int cores, double load);
    // The cap for this machine now (its cores and its load average over the last minute).
    static int CapForThisMachine();

private:
    static inline bool s_Set = false;
};

}  // namespace engine
