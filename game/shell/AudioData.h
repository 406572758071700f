#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/shell/ClipType.h"

// One entry of the clip table: the clips of one sound and how to play them.
class AudioData {
public:
    ClipType ClipName = ClipType::MenuMusic;
    float Volume = 1.0f;
    // Pick a random clip instead of the next one.
    bool Random = false;
    // Loop when played as music or as the effect source's own clip.
    bool Loop = false;
    std::vector<std::string> Clips;

    // The next clip: a random one, or the one after the last picked (wrapping), so the first pick of
    // several clips is the second. Empty when the entry has no clips.
    const std::string& Clip();

private:
    std::int32_t clipIndex = 0;
};
