#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ear of the scene. Its pause holds every sound at once: sources keep their state and position
// and go on when the pause is lifted.
class AudioListener : public Component {
public:
    static bool pause();
    static void SetPause(bool paused);
    // Master volume, 0..1.
    static float volume();
    static void SetVolume(float v);
    // Back to unpaused and full volume; a new world starts like this.
    static void ResetState();
};

}  // namespace engine
