#pragma once
#include <cstddef>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// Keeps the enabled audio sources, moves their playback on once a frame (unless the listener is
// paused) and queues what they asked for, so the front end can mix real sound.
class AudioSystem final : public EngineSystem {
public:
    // Oldest events are dropped past this, so a run without a front end does not grow without end.
    static constexpr size_t kMaxQueued = 4096;

    AudioSystem();
    ~AudioSystem() override;

    // The system of the current engine, if one was added.
    static AudioSystem* Current();

    void OnFrameStart() override;

    // Enabled sources, in the order they were enabled.
    std::vector<AudioSource*> Sources() const;
    // Everything queued since the last drain, oldest first.
    std::vector<AudioEvent> DrainEvents();
    size_t QueuedCount() const { return m_Events.size(); }
    size_t DroppedCount() const { return m_Dropped; }

    // Used by AudioSource.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Post(AudioEvent e);

private:
    std::vector<Ref<AudioSource>> m_Sources;
    std::vector<AudioEvent> m_Events;
    size_t m_Dropped = 0;
};

}  // namespace engine
