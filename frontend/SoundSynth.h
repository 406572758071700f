#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Makes the game's sounds from tones and noise, so no audio files ship. Every clip name the game
// plays has a recipe; music clips loop seamlessly.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // The clip names, in the game's clip order.
    static const std::vector<std::string>& ClipNames();
    static bool Has(std::string_view clip);
    // Length in seconds, known without synthesising; 0 for an unknown clip.
    static float Length(std::string_view clip);
    static bool IsMusic(std::string_view clip);
    // Mono samples in -1..1 at `sampleRate`; empty for an unknown clip.
    static std::vector<float> Synthesize(std::string_view clip, int sampleRate = kSampleRate);
    // Tells the audio model how long each clip plays.
    static void RegisterClipLengths();
};

}  // namespace engine
