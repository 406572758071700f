/*
 * Tracks enabled sources and the events they raise between frames. Sources join through Register
 * and leave through Unregister; OnFrameStart moves them on, and Post queues events until
 * DrainEvents hands the batch over and leaves the queue empty. Listener state is shared, so it is
 * reset at both ends of the system's life.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() {
    AudioListener::ResetState();
    // Sources enabled before the system was added still count.
    if (Engine::Exists())
        for (AudioSource* s : Engine::Get().FindObjectsOfType<AudioSource>())
            if (s->isActiveAndEnabled()) Register(s);
}

AudioSystem::~AudioSystem() {
    AudioListener::ResetState();
}

AudioSystem* AudioSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::OnFrameStart() {
    std::erase_if(m_Sources, [](const Ref<AudioSource>& r) { return !r; });
    if (AudioListener::pause()) return;
    const float dt = Time::unscaledDeltaTime();
    // Indexed with a fresh size check, so a source added or removed while Advance runs cannot
    // invalidate the loop.
    for (size_t i = 0; i < m_Sources.size(); ++i)
        if (AudioSource* s = m_Sources[i].Get()) s->Advance(dt);
}

std::vector<AudioSource*> AudioSystem::Sources() const {
    std::vector<AudioSource*> out;
    out.reserve(m_Sources.size());
    for (const auto& r : m_Sources)
        if (AudioSource* s = r.Get()) out.push_back(s);
    return out;
}

std::vector<AudioEvent> AudioSystem::DrainEvents() {
    return std::exchange(m_Events, {});
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(m_Sources.begin(), m_Sources.end(), source) == m_Sources.end()) m_Sources.emplace_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase_if(m_Sources, [&](const Ref<AudioSource>& r) { return !r || r.Get() == source; });
}

void AudioSystem::Post(AudioEvent e) {
    // At 4096 queued events the oldest 1024 go in one block, leaving 3072, so the costly shift of
    // the remaining events is not repeated on every post.
    if (m_Events.size() >= kMaxQueued) {
        m_Events.erase(m_Events.begin(), m_Events.begin() + static_cast<long>(kMaxQueued / 4));
        m_Dropped += kMaxQueued / 4;
    }
    m_Events.push_back(std::move(e));
}

}  // namespace engine
