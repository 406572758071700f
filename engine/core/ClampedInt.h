#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// 32-bit sums held at the type's limits instead of wrapping: stored values come from
// files anyone can edit, and a balance at its maximum must stay there, not turn negative.
inline std::int32_t AddClamped(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

inline std::int32_t SubClamped(std::int32_t a, std::int32_t b) {
    return AddClamped(a, -static_cast<std::int64_t>(b));
}

}  // namespace engine
