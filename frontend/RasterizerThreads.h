#pragma once
#include <string_view>

namespace engine {

// Mesa's software rasteriser (llvmpipe) starts one thread per core. Past eight they mostly wait for
// each other and for the cores the game and everything else on the machine want: a cap measured
// better (Kitchen p99 about 18 ms with 4 to 8 threads, 22 to 24 ms with 15, on a loaded 15-core
// machine). A choice of the user's (LP_NUM_THREADS set) is left as it is; other drivers never read
// the setting, and it is taken back when the driver turns out not to be llvmpipe.
class RasterizerThreads {
public:
    static constexpr int kMost = 8;

    // Before the GL context is made. True when it set LP_NUM_THREADS.
    static bool CapBeforeContext();
    // Once the context tells its renderer: keeps the cap only where llvmpipe draws.
    static void KeepFor(std::string_view renderer);
    // The cap for a machine of `cores` cores.
    static int CapFor(int cores);

private:
    static inline bool s_Set = false;
};

}  // namespace engine
