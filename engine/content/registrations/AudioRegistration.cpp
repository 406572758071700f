/*
 * Registers AudioSource with its designer fields; volume goes through its getter and SetVolume,
 * while the others are bound straight to data members.
 */
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Declare<AudioSource>("AudioSource")
        .String("clip", &AudioSource::clip)
        .Property<float>(
            "volume", [](const AudioSource& s) { return s.volume(); },
            [](AudioSource& s, const float& v) { s.SetVolume(v); })
        .Bool("loop", &AudioSource::loop)
        .Bool("playOnAwake", &AudioSource::playOnAwake)
        .Float("time", &AudioSource::time);
}

}  // namespace engine
