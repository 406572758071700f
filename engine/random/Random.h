#pragma once
#include <cstdint>
#include <random>

namespace engine {

struct RandomState {
    std::mt19937_64 generator{0x5eedULL};
};

// The one shared generator, seeded from the command line.
class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform over [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform over [minInclusive, maxInclusive]; may reach the maximum.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static bool Chance(float probability);
};

}  // namespace engine
