/*
 * Plays synthesised clips on mixer channels and keeps them in step with the audio model. Open
 * renders every clip in the device's rate and channel count; from then on Update, run once a
 * frame, turns the model's events into voices, then compares the voices with the sources to catch
 * what the events did not cover. A voice ties one mixer channel to one source. Chunks only borrow
 * their bytes from the stored clips, so the clips have to outlive whatever is playing.
 */
#include "frontend/SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "frontend/MixerLibrary.h"
#include "frontend/SoundSynth.h"

namespace engine {

SoundOutput::~SoundOutput() {
    Close();
}

bool SoundOutput::Open(std::string& error) {
    if (m_Open) return true;
    m_Mix = MixerLibrary::Get(error);
    if (!m_Mix) return false;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Remembered so that Close shuts the audio subsystem down only if it was started here.
        m_OwnsAudio = true;
    }
    if (m_Mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Read before the subsystem is shut down, which could disturb SDL's error text.
        error = SDL_GetError();
        if (m_OwnsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_OwnsAudio = false;
        return false;
    }
    Uint16 format = 0;
    m_Mix->QuerySpec(&m_Rate, &format, &m_OutChannels);
    m_Mix->AllocateChannels(kChannels);
    // The device may have settled on another rate or channel count; make the clips to match it.
    for (const std::string& name : SoundSynth::ClipNames()) {
        std::vector<float> mono = SoundSynth::Synthesize(name, m_Rate);
        Clip c;
        // Each mono sample is repeated for every output channel: 8 seconds at 44100 Hz is 352800
        // frames, or 1411200 bytes in stereo.
        c.pcm.resize(mono.size() * static_cast<size_t>(m_OutChannels) * sizeof(int16_t));
        auto* out = reinterpret_cast<int16_t*>(c.pcm.data());
        for (size_t i = 0; i < mono.size(); ++i) {
            const auto s = static_cast<int16_t>(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f);
            for (int ch = 0; ch < m_OutChannels; ++ch) *out++ = s;
        }
        Clip& stored = m_Clips[name] = std::move(c);
        // QuickLoad_RAW does not copy, so the chunk is made from the bytes in their final place;
        // map entries stay put while more clips are added.
        stored.chunk = m_Mix->QuickLoad_RAW(stored.pcm.data(), static_cast<Uint32>(stored.pcm.size()));
    }
    m_Open = true;
    // A focus pause set earlier survives in m_FocusPaused, and the next Update with a system
    // applies it again.
    m_OutputPaused = false;
    return true;
}

void SoundOutput::Close() {
    if (!m_Open) return;
    // Channels stop before any chunk goes, and tails go before the clips whose bytes they point
    // into.
    m_Mix->HaltChannel(-1);
    for (Voice& v : m_Voices)
        if (v.tail) m_Mix->FreeChunk(v.tail);
    m_Voices.clear();
    for (auto& [name, c] : m_Clips)
        if (c.chunk) m_Mix->FreeChunk(c.chunk);
    m_Clips.clear();
    m_Mix->CloseAudio();
    if (m_OwnsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_OwnsAudio = false;
    m_Open = false;
}

int SoundOutput::ChannelVolume(const Voice& v) const {
    // A volume of -1 asks for the current value without changing it.
    return m_Open ? m_Mix->Volume(v.channel, -1) : 0;
}
bool SoundOutput::ChannelPaused(const Voice& v) const {
    return m_Open && m_Mix->Paused(v.channel) != 0;
}

bool SoundOutput::Start(uint64_t source, const std::string& clip, bool oneShot, bool loop, float time,
                        float volumeScale) {
    auto it = m_Clips.find(clip);
    if (it == m_Clips.end() || !it->second.chunk) return false;
    Clip& c = it->second;
    const size_t frameBytes = static_cast<size_t>(m_OutChannels) * sizeof(int16_t);
    const size_t frames = c.pcm.size() / frameBytes;
    // The offset is cut on a whole frame, so the channels cannot swap places. At 44100 Hz a loop
    // at 0.05 s gives frame 2205, under the limit of 4410, and starts whole; one at 2 s of 8 gets
    // a tail of the last 264600 frames.
    size_t startFrame = std::min(frames, static_cast<size_t>(std::max(time, 0.0f) * static_cast<float>(m_Rate)));
    // A loop picked up within a few frames of its start simply starts whole.
    if (loop && startFrame < static_cast<size_t>(m_Rate / 10)) startFrame = 0;
    Mix_Chunk* chunk = c.chunk;
    Mix_Chunk* tail = nullptr;
    if (startFrame > 0 && startFrame < frames) {
        // A clip resumed part-way plays its rest once; a looping one is then restarted whole (Update).
        tail = m_Mix->QuickLoad_RAW(c.pcm.data() + startFrame * frameBytes,
                                 static_cast<Uint32>((frames - startFrame) * frameBytes));
        chunk = tail;
        loop = false;
    }
    const int channel = m_Mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // No voice has taken the tail over yet, so it has to be freed here.
        if (tail) m_Mix->FreeChunk(tail);
        return false;  // every channel busy: this sound is dropped
    }
    m_Mix->Volume(channel, 0);  // Update sets the real volume before the mixer gets far
    // Update pauses channels only when the pause state changes, so a voice born during a hold must
    // be paused at once.
    if (m_OutputPaused) m_Mix->Pause(channel);
    Voice v;
    v.channel = channel;
    v.source = source;
    v.clip = clip;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.tail = tail;
    m_Voices.push_back(std::move(v));
    return true;
}

// Erasing moves the later voices down one place, which is why callers walk the list from the end.
void SoundOutput::Halt(size_t i) {
    Voice& v = m_Voices[i];
    m_Mix->HaltChannel(v.channel);
    if (v.tail) m_Mix->FreeChunk(v.tail);
    m_Voices.erase(m_Voices.begin() + static_cast<long>(i));
}

void SoundOutput::HaltSource(uint64_t source, bool oneShotsToo) {
    for (size_t i = m_Voices.size(); i-- > 0;)
        if (m_Voices[i].source == source && (oneShotsToo || !m_Voices[i].oneShot)) Halt(i);
}

void SoundOutput::Update(AudioSystem* system) {
    if (!m_Open) return;
    // Voices whose channel ran out.
    for (size_t i = m_Voices.size(); i-- > 0;)
        if (!m_Mix->Playing(m_Voices[i].channel) && !m_Mix->Paused(m_Voices[i].channel)) {
            // Finished voices go before any new sound starts, because the mixer may hand their
            // channel number to another voice.
            if (m_Voices[i].tail) m_Mix->FreeChunk(m_Voices[i].tail);
            m_Voices.erase(m_Voices.begin() + static_cast<long>(i));
        }
    if (!system) return;

    for (const AudioEvent& e : system->DrainEvents()) {
        switch (e.type) {
            case AudioEventType::Play:
                // A new Play replaces the source's main clip but lets its one-shots ring out; Stop
                // cuts both.
                HaltSource(e.source, false);
                // Start also fails when all channels are busy, so the warning is kept for names
                // the synthesiser does not know.
                if (!Start(e.source, e.clip, false, e.loop, e.time, 1.0f) && !SoundSynth::Has(e.clip))
                    Log::Warning("Sound: no clip named \"" + e.clip + "\"");
                break;
            case AudioEventType::OneShot:
                if (!Start(e.source, e.clip, true, false, 0.0f, e.volume) && !SoundSynth::Has(e.clip))
                    Log::Warning("Sound: no clip named \"" + e.clip + "\"");
                break;
            case AudioEventType::Stop:
                HaltSource(e.source, true);
                break;
            case AudioEventType::Pause:
            case AudioEventType::UnPause:
                for (Voice& v : m_Voices)
                    if (v.source == e.source && !v.oneShot) {
                        // Kept on the voice so that lifting the output pause later does not wake a
                        // source that is itself paused.
                        v.sourcePaused = e.type == AudioEventType::Pause;
                        if (v.sourcePaused)
                            m_Mix->Pause(v.channel);
                        else if (!m_OutputPaused)
                            m_Mix->Resume(v.channel);
                    }
                break;
        }
    }

    // Follow the sources: their live volumes, and a clip the model plays that no channel does (a
    // looping clip after its first part-way run, or a source that was playing before the device).
    std::unordered_map<uint64_t, AudioSource*> sources;
    for (AudioSource* s : system->Sources()) sources.emplace(s->GetInstanceID(), s);
    for (size_t i = m_Voices.size(); i-- > 0;) {
        auto it = sources.find(m_Voices[i].source);
        const bool gone = it == sources.end();
        // One-shots outlast the end of their source's main clip, but not the source itself.
        const bool ended = !gone && !m_Voices[i].oneShot && !it->second->isClipPlaying();
        if (gone || ended) Halt(i);
    }
    for (auto& [id, s] : sources) {
        if (!s->isClipPlaying() || s->isPaused()) continue;
        const bool sounding =
            std::any_of(m_Voices.begin(), m_Voices.end(), [&](const Voice& v) { return v.source == id && !v.oneShot; });
        // Starting from the model's own time keeps sound and model together. A start that fails
        // for lack of a channel is tried again next frame, as the source still has no voice.
        if (!sounding) Start(id, s->clip, false, s->loop, s->time, 1.0f);
    }
    const float master = AudioListener::volume();
    for (Voice& v : m_Voices) {
        auto it = sources.find(v.source);
        if (it == sources.end()) continue;
        // With source volume 0.5, mix 1, scale 0.5 and master 0.8 the product is 0.2, which
        // becomes 26 of the mixer's 128 steps.
        const float vol = std::clamp(it->second->volume() * it->second->mixVolume * v.volumeScale * master, 0.0f, 1.0f);
        m_Mix->Volume(v.channel, static_cast<int>(std::lround(vol * MIX_MAX_VOLUME)));
    }

    const bool pause = AudioListener::pause() || m_FocusPaused;
    if (pause != m_OutputPaused) {
        m_OutputPaused = pause;
        for (const Voice& v : m_Voices) {
            if (pause)
                m_Mix->Pause(v.channel);
            else if (!v.sourcePaused)
                m_Mix->Resume(v.channel);
        }
    }
}

}  // namespace engine
