/*
 * Keeps the playback state of one sound emitter and posts requests to the audio system as events
 * through Send. Play, Pause, UnPause and Stop move m_Playing and m_Paused, where paused implies
 * playing, and Advance runs the positions on so that a clip's end is known here without word from
 * the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLengths.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

static void Send(const AudioSource& s, AudioEventType type, const std::string& clip = {}, float volume = 1.0f,
                 bool loop = false, float time = 0.0f) {
    // With no current audio system the event is dropped, while the source's own state still
    // changes.
    if (AudioSystem* sys = AudioSystem::Current()) sys->Post({type, s.GetInstanceID(), clip, volume, loop, time});
}

void AudioSource::SetVolume(float v) {
    // NaN and infinity both give silence; infinity is not taken as full volume.
    m_Volume = std::isfinite(v) ? math::Clamp01(v) : 0.0f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play on '" + gameObject().name + "', it is disabled");
        return;
    }
    if (clip.empty()) return;
    if (m_Paused && m_Playing) {
        UnPause();
        return;
    }
    // Playing again restarts, as a fresh Play does.
    if (m_Playing) time = 0.0f;
    m_Length = ClipLengths::Get(clip);
    // Stop keeps the position, so a 10 second clip stopped at 3 goes on from 3, while a time of 12
    // starts at 0.
    if (!std::isfinite(time) || time < 0.0f || time >= m_Length) time = 0.0f;
    m_Playing = true;
    m_Paused = false;
    Send(*this, AudioEventType::Play, clip, m_Volume, loop, time);
}

void AudioSource::Stop() {
    // Has to be read before the state is cleared; a source that was already silent posts nothing.
    const bool sounding = m_Playing || !m_OneShots.empty();
    m_Playing = false;
    m_Paused = false;
    m_OneShots.clear();
    if (sounding) Send(*this, AudioEventType::Stop);
}

void AudioSource::Pause() {
    if (!m_Playing || m_Paused) return;
    m_Paused = true;
    Send(*this, AudioEventType::Pause);
}

void AudioSource::UnPause() {
    if (!m_Playing || !m_Paused) return;
    m_Paused = false;
    Send(*this, AudioEventType::UnPause);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a one-shot on '" + gameObject().name + "', it is disabled");
        return;
    }
    if (oneShotClip.empty()) return;
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    // The length is stored with the one-shot, so Advance can end it without another lookup.
    m_OneShots.push_back({oneShotClip, scale, 0.0f, ClipLengths::Get(oneShotClip)});
    Send(*this, AudioEventType::OneShot, oneShotClip, scale);
}

bool AudioSource::isPlaying() const {
    return (m_Playing && !m_Paused) || !m_OneShots.empty();
}

void AudioSource::Advance(float dt) {
    if (dt <= 0.0f) return;
    if (m_Playing && !m_Paused) {
        time += dt;
        if (time >= m_Length) {
            if (loop) {
                // Keeps the overshoot so that loops stay in step: 10.25 in a 10 second clip
                // becomes 0.25.
                time = std::fmod(time, m_Length);
            } else {
                // Ended on its own: the front end's channel ends with it, so no event.
                m_Playing = false;
                time = 0.0f;
            }
        }
    }
    // Pausing holds only the clip's position; one-shots run on to their end.
    for (OneShot& s : m_OneShots) s.time += dt;
    std::erase_if(m_OneShots, [](const OneShot& s) { return s.time >= s.length; });
}

void AudioSource::OnEnable() {
    if (AudioSystem* sys = AudioSystem::Current()) sys->Register(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // Stopping first posts the Stop event while the source is still registered.
    Stop();
    if (AudioSystem* sys = AudioSystem::Current()) sys->Unregister(this);
}

}  // namespace engine
