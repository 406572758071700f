/*
 * Holds one pause flag and one master volume shared by the whole program, so a change applies
 * whichever listener the scene uses.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Math.h"

namespace engine {

static bool g_Paused = false;
static float g_Volume = 1.0f;

bool AudioListener::pause() {
    return g_Paused;
}
void AudioListener::SetPause(bool paused) {
    g_Paused = paused;
}
float AudioListener::volume() {
    return g_Volume;
}
void AudioListener::SetVolume(float v) {
    g_Volume = math::Clamp01(v);
}
void AudioListener::ResetState() {
    g_Paused = false;
    g_Volume = 1.0f;
}

}  // namespace engine
