/*
 * Plays music and effects from a clip table on two child sources made in Awake. A play request
 * finds the entry for its type, takes the entry's next clip and applies its volume. The player's
 * settings go to each source's mixVolume instead, so fades and entry volumes do not overwrite
 * them. Fades are routines that change the music volume frame by frame.
 */
#include "game/shell/AudioManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SoundCaptions.h"

#include <algorithm>

using engine::AudioSource;
using engine::GameObject;
using engine::Routine;

void AudioManager::Awake() {
    if (Instance && Instance.Get() != this) {
        // A later scene's copy: the first manager keeps playing.
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    CreateSources();
    // The sources are children of this object, so they are kept across scene loads along with it.
    DontDestroyOnLoad(&gameObject());
}

void AudioManager::CreateSources() {
    for (const char* name : {"MusicSource", "SFXSource"}) {
        GameObject* child = GameObject::Create(name, gameObject().scene());
        child->transform().SetParent(&transform(), false);
        AudioSource* source = child->AddComponent<AudioSource>();
        (std::string_view(name) == "MusicSource" ? MusicSource : SFXSource) = source;
    }
    // The settings hold percentages: 80 becomes a mixVolume of 0.8.
    const GameSettings& s = GameSettings::Current();
    ApplyVolumes(static_cast<float>(s.MusicVolume) / 100.0f, static_cast<float>(s.EffectsVolume) / 100.0f);
}

void AudioManager::ApplyVolumes(float music, float effects) {
    if (AudioSource* m = MusicSource.Get()) m->mixVolume = std::clamp(music, 0.0f, 1.0f);
    if (AudioSource* e = SFXSource.Get()) e->mixVolume = std::clamp(effects, 0.0f, 1.0f);
}

bool AudioManager::AudioDataExists(ClipType type, AudioData*& result) {
    // The result points into m_AudioData, so it is valid only until that vector changes. It is not
    // const because picking a clip advances the entry's index.
    for (AudioData& d : m_AudioData)
        if (d.ClipName == type) {
            result = &d;
            return true;
        }
    result = nullptr;
    return false;
}

void AudioManager::PlayMusic(ClipType type, float fadeDuration, bool ReturnIfAlreadyPlaying) {
    AudioSource* music = MusicSource.Get();
    if (!music) return;
    // The flag asks whether any music is playing, not whether it is this type: another track also
    // blocks the request.
    if (ReturnIfAlreadyPlaying && music->isPlaying()) return;
    AudioData* data = nullptr;
    if (!AudioDataExists(type, data)) return;
    music->Stop();
    music->time = 0.0f;
    // Each call to Clip may move on to another clip, so it is made once per play.
    music->clip = data->Clip();
    music->loop = data->Loop;
    if (fadeDuration > 0.0f)
        StartRoutine(FadeInMusic(fadeDuration, data->Volume));
    else
        music->SetVolume(data->Volume);
    music->Play();
}

Routine AudioManager::FadeInMusic(float duration, float target) {
    float p = 0.0f;
    while (p < 1.0f) {
        // The caller starts a fade only for a duration above zero, which keeps this division
        // valid. With 2 s and frames of 0.5 s, p goes 0.25, 0.5, 0.75, 1.
        p += engine::Time::deltaTime() / duration;
        // Never past the entry's volume, however long the last frame was.
        if (AudioSource* music = MusicSource.Get()) music->SetVolume(std::min(p, 1.0f) * target);
        co_await engine::WaitForNextFrame{};
    }
}

void AudioManager::StopMusic(float fadeDuration) {
    AudioSource* music = MusicSource.Get();
    if (!music) return;
    if (fadeDuration > 0.0f) {
        StartRoutine(FadeOutMusic(fadeDuration));
        return;
    }
    music->Stop();
    music->time = 0.0f;
}

Routine AudioManager::FadeOutMusic(float duration) {
    // Fading from the current volume rather than the entry's avoids a jump when the music was
    // turned down before.
    const float start = MusicSource ? MusicSource->volume() : 0.0f;
    float p = 0.0f;
    while (p < 1.0f) {
        p += engine::Time::deltaTime() / duration;
        if (AudioSource* music = MusicSource.Get()) music->SetVolume(start * (1.0f - engine::math::Clamp01(p)));
        co_await engine::WaitForNextFrame{};
    }
    // The source is looked up again, since it may have gone during the waits; it stops only once
    // the volume has reached zero.
    if (AudioSource* music = MusicSource.Get()) {
        music->Stop();
        music->time = 0.0f;
    }
}

void AudioManager::SetMusicVolume(float value) {
    AudioSource* music = MusicSource.Get();
    if (!music) return;
    // Only one earlier volume is remembered: after two calls in a row, ResetMusicVolume returns to
    // the value set by the first.
    oldVol = music->volume();
    music->SetVolume(value);
}

void AudioManager::ResetMusicVolume() {
    if (AudioSource* music = MusicSource.Get()) music->SetVolume(oldVol);
}

void AudioManager::PlaySFX(ClipType type) {
    AudioSource* sfx = SFXSource.Get();
    AudioData* data = nullptr;
    if (!sfx || !AudioDataExists(type, data)) return;
    // Volume, loop and clip belong to the single effect source, so a new effect here replaces the
    // one before it.
    sfx->SetVolume(data->Volume);
    sfx->loop = data->Loop;
    sfx->clip = data->Clip();
    sfx->time = 0.0f;
    sfx->Play();
    SoundCaptions::Heard(type);
}

void AudioManager::PlaySFXOneShot(ClipType type) {
    AudioSource* sfx = SFXSource.Get();
    AudioData* data = nullptr;
    if (!sfx || !AudioDataExists(type, data)) return;
    // Leaves the source's own clip, volume and loop flag as they are; the entry's Loop has no part
    // in a one-shot.
    sfx->PlayOneShot(data->Clip(), data->Volume);
    SoundCaptions::Heard(type);
}

bool AudioManager::isSFXPlaying() const {
    return SFXSource && SFXSource->isPlaying();
}

void AudioManager::StopSFX() {
    if (AudioSource* sfx = SFXSource.Get()) {
        sfx->Stop();
        sfx->time = 0.0f;
    }
}
