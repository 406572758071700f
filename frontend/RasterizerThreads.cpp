#include "frontend/RasterizerThreads.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

int RasterizerThreads::CapFor(int cores, double load) {
    cores = std::max(cores, 1);
    const double idle = std::isfinite(load) ? static_cast<double>(cores) - std::max(load, 0.0) : cores;
    const int wanted = std::clamp(static_cast<int>(std::floor(idle)), kLeast, kMost);
    return std::min(cores, wanted);
}

int RasterizerThreads::CapForThisMachine() {
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    double load[1] = {0.0};
    // Unknown load: as on a quiet machine.
    if (getloadavg(load, 1) != 1) load[0] = 0.0;
    return CapFor(cores > 0 ? static_cast<int>(cores) : 1, load[0]);
}

bool RasterizerThreads::CapBeforeContext() {
    const char* chosen = std::getenv("LP_NUM_THREADS");
    if (chosen && *chosen) return false;
    s_Set = setenv("LP_NUM_THREADS", std::to_string(CapForThisMachine()).c_str(), 1) == 0;
    return s_Set;
}

void RasterizerThreads::KeepFor(std::string_view renderer) {
    if (s_Set && renderer.find("llvmpipe") == std::string_view::npos) unsetenv("LP_NUM_THREADS");
    s_Set = s_Set && renderer.find("llvmpipe") != std::string_view::npos;
}

}  // namespace engine
