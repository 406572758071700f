#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A sound emitter. Clips are names; the front end makes the actual sound. Playback position runs on
// real time (sounds do not slow down with the time scale) and stands still while the listener is paused.
class AudioSource : public Component {
public:
    // The clip Play() starts. Empty: Play() does nothing.
    std::string clip;
    bool loop = false;
    // Starts the clip as soon as the source is enabled.
    bool playOnAwake = false;
    // Position in the clip, in seconds. Set it before Play() to start elsewhere.
    float time = 0.0f;

    // The player's own volume for what this source plays (music, effects), 0..1; the sound comes out
    // at volume() × mixVolume.
    float mixVolume = 1.0f;

    float volume() const { return m_Volume; }
    // Kept within 0..1.
    void SetVolume(float v);

    // Starts `clip` from `time` (from 0 when `time` is at or past its end, or when it is already
    // playing); resumes a paused clip.
    void Play();
    // Stops the clip and every one-shot; keeps `time`.
    void Stop();
    // Holds the clip where it is; Play() or UnPause() goes on from there.
    void Pause();
    void UnPause();
    // Plays `oneShotClip` once at volume × volumeScale, over whatever the source is playing.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1.0f);

    // The clip or any one-shot is sounding (a paused clip is not).
    bool isPlaying() const;
    bool isPaused() const { return m_Paused; }
    // The clip itself, without the one-shots.
    bool isClipPlaying() const { return m_Playing; }

    struct OneShot {
        std::string clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
        float length = 0.0f;
    };
    const std::vector<OneShot>& oneShots() const { return m_OneShots; }

    // Moves playback on by `dt` real seconds; the audio system calls it once a frame.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_Volume = 1.0f;
    bool m_Playing = false;
    bool m_Paused = false;
    float m_Length = 0.0f;  // of the clip being played
    std::vector<OneShot> m_OneShots;
};

}  // namespace engine
