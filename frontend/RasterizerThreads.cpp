/*
 * Limits llvmpipe's threads through the environment: the variable is set before the context exists
 * and removed again if another renderer turns up, with s_Set remembering in between whether the
 * value is ours.
 */
#include "frontend/RasterizerThreads.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {

int RasterizerThreads::CapFor(int cores) {
    return std::clamp(cores, 1, kMost);
}

bool RasterizerThreads::CapBeforeContext() {
    const char* chosen = std::getenv("LP_NUM_THREADS");
    if (chosen && *chosen) return false;
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    // An unknown core count is taken as one.
    s_Set = setenv("LP_NUM_THREADS", std::to_string(CapFor(cores > 0 ? static_cast<int>(cores) : 1)).c_str(), 1) == 0;
    return s_Set;
}

void RasterizerThreads::KeepFor(std::string_view renderer) {
    if (s_Set && renderer.find("llvmpipe") == std::string_view::npos) unsetenv("LP_NUM_THREADS");
    s_Set = s_Set && renderer.find("llvmpipe") != std::string_view::npos;
}

}  // namespace engine
