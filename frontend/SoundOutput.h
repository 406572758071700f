#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioSystem;
struct MixerLibrary;

// Real sound through SDL2_mixer (loaded when the device first opens): every clip is synthesised when the device opens, and each frame the
// output follows the audio model: what its sources play, pause and stop, at their volumes, under the
// listener's pause and master volume. Losing the window's focus holds the output too.
class SoundOutput {
public:
    static constexpr int kChannels = 32;

    SoundOutput() = default;
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Opens the audio device (SDL's default driver) and makes the clips. False with `error` when
    // there is no device; the game then runs silent.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return m_Open; }

    void SetFocusPaused(bool paused) { m_FocusPaused = paused; }
    // After each engine frame.
    void Update(AudioSystem* system);

    // What is sounding, for the overlay and tests.
    struct Voice {
        int channel = -1;
        uint64_t source = 0;
        std::string clip;
        bool oneShot = false;
        float volumeScale = 1.0f;
        bool sourcePaused = false;
        Mix_Chunk* tail = nullptr;  // a chunk that starts part-way into the clip, owned here
    };
    const std::vector<Voice>& Voices() const { return m_Voices; }
    // Mixer volume (0..128) and state of a voice's channel.
    int ChannelVolume(const Voice& v) const;
    bool ChannelPaused(const Voice& v) const;
    bool OutputPaused() const { return m_OutputPaused; }

private:
    bool Start(uint64_t source, const std::string& clip, bool oneShot, bool loop, float time, float volumeScale);
    void Halt(size_t voiceIndex);
    void HaltSource(uint64_t source, bool oneShotsToo);

    struct Clip {
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::string, Clip, std::less<>> m_Clips;
    std::vector<Voice> m_Voices;
    const MixerLibrary* m_Mix = nullptr;
    int m_Rate = 44100;
    int m_OutChannels = 2;
    bool m_Open = false;
    bool m_OwnsAudio = false;
    bool m_FocusPaused = false;
    bool m_OutputPaused = false;
};

}  // namespace engine
