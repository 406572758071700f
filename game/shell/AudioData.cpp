#include "game/shell/AudioData.h"

#include "engine/random/Random.h"

const std::string& AudioData::Clip() {
    static const std::string none;
    if (Clips.empty()) return none;
    const auto count = static_cast<std::int32_t>(Clips.size());
    if (Random) return Clips[static_cast<size_t>(engine::Random::Range(0, count))];
    // Advance first, so the first pick of several clips is the second one.
    clipIndex = (clipIndex >= count - 1 || clipIndex < 0) ? 0 : clipIndex + 1;
    return Clips[static_cast<size_t>(clipIndex)];
}
