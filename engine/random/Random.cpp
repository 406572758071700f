/*
 * Draws every number from the engine's one generator, so each call moves the sequence on for all
 * users, and the engine must exist first.
 */
#include "engine/random/Random.h"

#include "engine/core/Engine.h"

namespace engine {

static std::mt19937_64& G() { return Engine::Get().RandomData().generator; }

void Random::InitState(uint64_t seed) { G().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection keeps it uniform and the same on every standard library.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The largest usable multiple of span. In miniature, with a maximum of 9 and a span of 4 the
    // limit is 8, so 8 and 9 are drawn again.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do r = G()(); while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    const uint64_t r = G()() >> 40;  // 24 bits
    // Dividing by the largest 24-bit value makes the top draw exactly 1.
    return static_cast<float>(static_cast<double>(r) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// The strict comparison means a probability of 0 never succeeds.
bool Random::Chance(float probability) { return value() < probability; }

}  // namespace engine
