#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/AudioData.h"
#include "game/shell/ClipType.h"

// The game's one sound player. It outlives scene loads; copies in later scenes remove themselves.
// Music plays on one source, effects on another; a ClipType without a table entry is ignored.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> Instance;

    std::vector<AudioData> m_AudioData;
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> SFXSource;
    float oldVol = 1.0f;

    void PlayMusic(ClipType type, float fadeDuration, bool ReturnIfAlreadyPlaying);
    void StopMusic(float fadeDuration);
    void SetMusicVolume(float value);
    void ResetMusicVolume();
    void PlaySFX(ClipType type);
    void PlaySFXOneShot(ClipType type);
    bool isSFXPlaying() const;
    void StopSFX();
    // The player's music and effect volumes (0..1), over whatever the clip table says.
    void ApplyVolumes(float music, float effects);
    // The first entry for `type`; false (and result null) when there is none.
    bool AudioDataExists(ClipType type, AudioData*& result);

    void Awake() override;

private:
    engine::Routine FadeInMusic(float duration, float target);
    engine::Routine FadeOutMusic(float duration);
    void CreateSources();
};
