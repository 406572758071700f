#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class AudioEventType { Play, Stop, Pause, UnPause, OneShot };

// One thing a source asked for, for the front end to mix. `source` is the source's instance id.
struct AudioEvent {
    AudioEventType type = AudioEventType::Play;
    uint64_t source = 0;
    std::string clip;
    // Play: the source volume; OneShot: the volume scale (the source volume applies on top, live).
    float volume = 1.0f;
    bool loop = false;
    // Play: where in the clip it starts.
    float time = 0.0f;
};

}  // namespace engine
