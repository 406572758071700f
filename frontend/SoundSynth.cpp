/*
 * Builds every sound effect and tune from code instead of audio files. A single table of recipes
 * holds each clip's name, length, music flag and a function that draws it; lookups by name and the
 * registered lengths all read that table, so they cannot disagree. Synthesize makes an empty Track
 * of the recipe's length, lets the recipe add tones and noise to it, then has the track scale the
 * mix to a fixed peak. The noise starts from the same seed in each track, so a clip comes out the
 * same every time at a given rate.
 */
#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/audio/ClipLengths.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Equal-tempered pitch from a MIDI note number (69 = A4, 440 Hz).
float Note(int midi) {
    // Twelve notes up doubles the frequency: 57 gives 220 Hz, 69 gives 440 and 81 gives 880.
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// A mono mix buffer. Layers simply add up and may pass 1.0 on the way, as Finish rescales the
// whole; the gains in a recipe therefore set only the balance between its layers, not the final
// loudness.
class Track {
public:
    Track(float seconds, int rate)
        : m_Rate(rate), m_Buf(static_cast<size_t>(seconds * static_cast<float>(rate)), 0.0f) {}

    // A tone from `start` lasting `len` seconds, gliding from f0 to f1, with attack and exponential decay.
    void Tone(float start, float len, float f0, float f1, Wave w, float gain, float attack = 0.005f, float decay = 0.0f,
              float vibratoHz = 0.0f, float vibratoDepth = 0.0f) {
        const int first = Index(start), count = static_cast<int>(len * static_cast<float>(m_Rate));
        float phase = 0.0f;
        for (int i = 0; i < count; ++i) {
            const int at = first + i;
            // Whatever falls outside the clip is dropped, so a layer that runs too long is cut at
            // the end and never makes the buffer grow.
            if (at < 0 || at >= static_cast<int>(m_Buf.size())) continue;
            const float t = static_cast<float>(i) / static_cast<float>(m_Rate);
            const float u = static_cast<float>(i) / static_cast<float>(std::max(count, 1));
            float f = f0 + (f1 - f0) * u;
            // The depth is a fraction of the pitch: 0.01 on 440 Hz swings it by 4.4 Hz either way.
            if (vibratoHz > 0.0f) f *= 1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t);
            // Phase is summed step by step, because working it out as f * t would bend the pitch
            // wrongly during a glide. At 44100 Hz a 441 Hz tone moves 0.01 of a cycle per sample.
            phase += f / static_cast<float>(m_Rate);
            // Sample expects a phase from 0 up to 1, so whole cycles are taken off.
            phase -= std::floor(phase);
            // The floor on the attack avoids dividing by zero when a recipe asks for none.
            float env = std::min(1.0f, t / std::max(attack, 1e-4f));
            // Decay is the time in which the level falls to about 37 percent; zero holds the level
            // until the release.
            env *= decay > 0.0f ? std::exp(-t / decay) : 1.0f;
            // A short release keeps note ends from clicking.
            env *= std::min(1.0f, (len - t) / 0.008f);
            m_Buf[static_cast<size_t>(at)] += gain * env * Sample(w, phase);
        }
    }
    // Noise with a one-pole low-pass whose cut-off glides from c0 to c1 (0..1 of the band).
    void Noise(float start, float len, float c0, float c1, float gain, float attack = 0.005f, float decay = 0.0f) {
        const int first = Index(start), count = static_cast<int>(len * static_cast<float>(m_Rate));
        float lp = 0.0f;
        for (int i = 0; i < count; ++i) {
            const int at = first + i;
            if (at < 0 || at >= static_cast<int>(m_Buf.size())) continue;
            const float t = static_cast<float>(i) / static_cast<float>(m_Rate);
            const float u = static_cast<float>(i) / static_cast<float>(std::max(count, 1));
            const float c = std::clamp(c0 + (c1 - c0) * u, 0.001f, 1.0f);
            // Each step closes the fraction c of the gap to a new random value: 1 passes the noise
            // unchanged, while a small c gives a duller and also quieter sound.
            lp += c * (Random() - lp);
            float env = std::min(1.0f, t / std::max(attack, 1e-4f));
            env *= decay > 0.0f ? std::exp(-t / decay) : 1.0f;
            env *= std::min(1.0f, (len - t) / 0.008f);
            m_Buf[static_cast<size_t>(at)] += gain * env * lp;
        }
    }
    std::vector<float> Finish(float peak = 0.8f) {
        float m = 0.0f;
        for (float s : m_Buf) m = std::max(m, std::fabs(s));
        // A silent track is left alone, since there is no peak to divide by. Otherwise the loudest
        // sample lands on the target: a mix peaking at 1.6 with a target of 0.8 is halved.
        if (m > 0.0f)
            for (float& s : m_Buf) s *= peak / m;
        // The buffer is moved out, so this has to be the last call on a track.
        return std::move(m_Buf);
    }

private:
    int Index(float seconds) const { return static_cast<int>(seconds * static_cast<float>(m_Rate)); }
    float Random() {
        m_Seed = m_Seed * 1664525u + 1013904223u;
        // The top 24 bits, divided by 2 to the 23rd, span 0 to just under 2; taking 1 off centres
        // them on zero.
        return static_cast<float>(m_Seed >> 8) / 8388608.0f - 1.0f;
    }
    // Takes a phase in cycles. The triangle starts at 1, reaches -1 at half a cycle and climbs
    // back.
    static float Sample(Wave w, float ph) {
        switch (w) {
            case Wave::Sine:
                return std::sin(kTwoPi * ph);
            case Wave::Square:
                return ph < 0.5f ? 0.6f : -0.6f;
            case Wave::Saw:
                return 2.0f * ph - 1.0f;
            case Wave::Triangle:
                return 4.0f * std::fabs(ph - 0.5f) - 1.0f;
            case Wave::Noise:
                return 0.0f;
        }
        return 0.0f;
    }
    int m_Rate;
    std::vector<float> m_Buf;
    uint32_t m_Seed = 0x2545F491u;
};

struct Recipe {
    const char* name;
    float seconds;
    bool music;
    std::function<void(Track&)> make;
};

// Built on first use and never changed, so the pointers Find returns stay valid. A new entry here
// is enough to have the clip named, timed and synthesised.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> kRecipes = {
        {"MenuMusic", 8.0f, true,
         [](Track& t) {
             // 120 bpm, four bars of C, Am, F, G in a bouncy arpeggio over a plucked bass.
             const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
             // Eight steps of 0.25 s fill a bar, and four bars fill the 8 seconds exactly, so the
             // loop keeps its beat.
             const float step = 0.25f;
             for (int bar = 0; bar < 4; ++bar) {
                 const auto& c = chords[bar];
                 // Walks up and down the chord, with two of the notes an octave higher; the first
                 // bar gives 60, 64, 67, 76, 67, 64, 72, 67.
                 const int arp[8] = {c[0], c[1], c[2], c[1] + 12, c[2], c[1], c[0] + 12, c[2]};
                 for (int i = 0; i < 8; ++i) {
                     float at = static_cast<float>(bar * 8 + i) * step;
                     t.Tone(at, step * 0.9f, Note(arp[i] + 12), Note(arp[i] + 12), Wave::Triangle, 0.30f, 0.005f,
                            0.18f);
                 }
                 for (int beat = 0; beat < 4; ++beat)
                     t.Tone(static_cast<float>(bar * 4 + beat) * 0.5f, 0.45f, Note(c[0] - 12), Note(c[0] - 12),
                            Wave::Sine, 0.45f, 0.005f, 0.25f);
             }
         }},
        {"GamePlayMusic", 8.0f, true,
         [](Track& t) {
             // 150 bpm, a sneaky minor ostinato with ticking hats.
             const float step = 0.2f;
             const int line[8] = {45, 48, 52, 48, 45, 51, 50, 48};
             for (int i = 0; i < 40; ++i) {
                 float at = static_cast<float>(i) * step;
                 // Every second group of eight is raised two semitones, so note 45 becomes 47. The
                 // 40 steps make five groups, and the last is unraised like the first.
                 int n = line[i % 8] + ((i / 8) % 2 == 1 ? 2 : 0);
                 t.Tone(at, step * 0.7f, Note(n), Note(n), Wave::Square, 0.22f, 0.004f, 0.09f);
                 t.Noise(at, 0.05f, 0.9f, 0.9f, 0.10f, 0.001f, 0.015f);
                 // On every fourth step a low tone drops an octave as it fades, from 55 to 27.5 Hz
                 // under note 45.
                 if (i % 4 == 0) t.Tone(at, 0.3f, Note(n - 12), Note(n - 24), Wave::Sine, 0.5f, 0.003f, 0.12f);
             }
             // One long wavering note per group of eight steps (1.6 s), entering halfway through;
             // the last ends at 7.9 s, inside the clip.
             for (int b = 0; b < 5; ++b)
                 t.Tone(static_cast<float>(b) * 1.6f + 0.8f, 0.7f, Note(69), Note(68), Wave::Sine, 0.12f, 0.05f, 0.4f,
                        5.0f, 0.01f);
         }},
        {"UIClick", 0.06f, false, [](Track& t) { t.Tone(0, 0.06f, 1500, 900, Wave::Sine, 0.8f, 0.001f, 0.015f); }},
        {"AIPlayerFound", 0.3f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.12f, Note(76), Note(76), Wave::Triangle, 0.6f, 0.003f, 0.08f);
             t.Tone(0.12f, 0.18f, Note(83), Note(83), Wave::Triangle, 0.6f, 0.003f, 0.1f);
         }},
        {"HunterEat", 0.7f, false,
         [](Track& t) {
             for (int i = 0; i < 4; ++i) {
                 float at = static_cast<float>(i) * 0.16f;
                 t.Noise(at, 0.12f, 0.5f, 0.1f, 0.7f, 0.002f, 0.04f);
                 t.Tone(at, 0.12f, 140, 70, Wave::Saw, 0.4f, 0.002f, 0.05f);
             }
         }},
        {"LevelComplete", 1.4f, false,
         [](Track& t) {
             const int notes[4] = {72, 76, 79, 84};
             // The first three notes overlap the next by 0.02 s; the fourth, at 0.42 s, is held
             // while the two tones below join it as a chord.
             for (int i = 0; i < 4; ++i)
                 t.Tone(static_cast<float>(i) * 0.14f, i == 3 ? 0.9f : 0.16f, Note(notes[i]), Note(notes[i]),
                        Wave::Square, 0.35f, 0.005f, i == 3 ? 0.4f : 0.1f);
             t.Tone(0.42f, 0.9f, Note(76), Note(76), Wave::Triangle, 0.3f, 0.01f, 0.4f);
             t.Tone(0.42f, 0.9f, Note(79), Note(79), Wave::Triangle, 0.3f, 0.01f, 0.4f);
         }},
        {"LevelFail", 1.4f, false,
         [](Track& t) {
             const int notes[3] = {67, 66, 65};
             for (int i = 0; i < 3; ++i)
                 t.Tone(static_cast<float>(i) * 0.3f, 0.28f, Note(notes[i]), Note(notes[i]), Wave::Saw, 0.35f, 0.01f,
                        0.2f);
             // With no decay the last note holds its level while it sags two semitones.
             t.Tone(0.9f, 0.5f, Note(64), Note(62), Wave::Saw, 0.35f, 0.01f, 0.0f, 6.0f, 0.02f);
         }},
        {"HuntBegin", 1.0f, false,
         [](Track& t) {
             t.Tone(0.0f, 1.0f, 110, 82, Wave::Saw, 0.5f, 0.05f, 0.5f, 4.0f, 0.02f);
             // Stays at one and a half times the lower tone for the whole glide, from 110 and 165
             // Hz to 82 and 123.
             t.Tone(0.0f, 1.0f, 165, 123, Wave::Saw, 0.3f, 0.05f, 0.5f, 4.0f, 0.02f);
             t.Noise(0.0f, 0.4f, 0.2f, 0.05f, 0.3f, 0.01f, 0.15f);
         }},
        {"SwitchToProps", 0.45f, false,
         [](Track& t) {
             // The filter opens as the tone rises, so both layers brighten together.
             t.Noise(0.0f, 0.45f, 0.05f, 0.6f, 0.6f, 0.02f, 0.15f);
             t.Tone(0.0f, 0.35f, 300, 1200, Wave::Sine, 0.4f, 0.01f, 0.12f);
         }},
        {"Scream", 0.9f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.9f, 900, 1300, Wave::Saw, 0.4f, 0.03f, 0.5f, 9.0f, 0.05f);
             t.Tone(0.0f, 0.9f, 1800, 2500, Wave::Sine, 0.2f, 0.03f, 0.5f, 9.0f, 0.05f);
         }},
        {"TimerWarning", 0.5f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.12f, 1000, 1000, Wave::Square, 0.5f, 0.002f, 0.0f);
             t.Tone(0.25f, 0.12f, 1000, 1000, Wave::Square, 0.5f, 0.002f, 0.0f);
         }},
        {"HunterStretch", 0.9f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.9f, 80, 320, Wave::Saw, 0.5f, 0.02f, 0.0f, 7.0f, 0.04f);
             t.Noise(0.0f, 0.9f, 0.02f, 0.2f, 0.3f, 0.05f, 0.0f);
         }},
        {"HunterRoar", 1.3f, false,
         [](Track& t) {
             // The pitch swings 23 times a second by 8 percent, which roughens the tone rather
             // than sounding like a slow waver.
             t.Tone(0.0f, 1.3f, 95, 70, Wave::Saw, 0.5f, 0.08f, 0.8f, 23.0f, 0.08f);
             t.Noise(0.0f, 1.3f, 0.15f, 0.05f, 0.5f, 0.08f, 0.8f);
         }},
        {"DoorOpen", 0.8f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.8f, 220, 330, Wave::Saw, 0.35f, 0.05f, 0.0f, 31.0f, 0.12f);
             t.Noise(0.6f, 0.2f, 0.3f, 0.05f, 0.4f, 0.002f, 0.06f);
         }},
        {"ObjectGrab", 0.25f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.2f, 180, 60, Wave::Sine, 0.8f, 0.001f, 0.06f);
             t.Noise(0.0f, 0.08f, 0.4f, 0.1f, 0.4f, 0.001f, 0.02f);
         }},
        {"HuntryLaugh", 1.1f, false,
         [](Track& t) {
             for (int i = 0; i < 4; ++i) {
                 float at = static_cast<float>(i) * 0.25f;
                 // Each burst starts lower than the last: 200, 188, 176, then 164 Hz.
                 float f = 200.0f - static_cast<float>(i) * 12.0f;
                 t.Tone(at, 0.18f, f * 1.1f, f, Wave::Saw, 0.45f, 0.01f, 0.12f, 12.0f, 0.03f);
                 t.Tone(at, 0.18f, f * 3.3f, f * 3.0f, Wave::Sine, 0.2f, 0.01f, 0.12f);
             }
         }},
        {"GrabAndThrow", 0.6f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.15f, 160, 70, Wave::Sine, 0.6f, 0.001f, 0.05f);
             t.Noise(0.1f, 0.5f, 0.05f, 0.7f, 0.6f, 0.05f, 0.2f);
         }},
        {"MonsterSteps", 0.55f, false,
         [](Track& t) {
             // Two heavy thuds: a low falling tone under a short burst of muffled noise.
             for (float at : {0.0f, 0.25f}) {
                 t.Tone(at, 0.16f, 90, 45, Wave::Sine, 0.8f, 0.003f, 0.1f);
                 t.Noise(at, 0.08f, 0.08f, 0.05f, 0.35f, 0.002f, 0.05f);
             }
         }},
        {"CoinsCollect", 0.45f, false,
         [](Track& t) {
             t.Tone(0.0f, 0.09f, Note(83), Note(83), Wave::Square, 0.4f, 0.001f, 0.05f);
             // Starts 0.01 s before the first note ends, leaving no gap, and runs to the end of
             // the clip.
             t.Tone(0.08f, 0.37f, Note(88), Note(88), Wave::Square, 0.4f, 0.001f, 0.12f);
             t.Tone(0.08f, 0.37f, Note(100), Note(100), Wave::Sine, 0.15f, 0.001f, 0.08f);
         }},
    };
    return kRecipes;
}

const Recipe* Find(std::string_view clip) {
    for (const Recipe& r : Recipes())
        if (clip == r.name) return &r;
    return nullptr;
}
}  // namespace

const std::vector<std::string>& SoundSynth::ClipNames() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.emplace_back(r.name);
        return n;
    }();
    return kNames;
}

bool SoundSynth::Has(std::string_view clip) {
    return Find(clip) != nullptr;
}

float SoundSynth::Length(std::string_view clip) {
    const Recipe* r = Find(clip);
    return r ? r->seconds : 0.0f;
}

bool SoundSynth::IsMusic(std::string_view clip) {
    const Recipe* r = Find(clip);
    return r && r->music;
}

std::vector<float> SoundSynth::Synthesize(std::string_view clip, int sampleRate) {
    const Recipe* r = Find(clip);
    // An unknown name or a useless rate gives an empty buffer, not an error.
    if (!r || sampleRate <= 0) return {};
    Track t(r->seconds, sampleRate);
    r->make(t);
    // Music is scaled to a lower peak than the effects, so it sits beneath them at equal volume.
    return t.Finish(r->music ? 0.6f : 0.85f);
}

void SoundSynth::RegisterClipLengths() {
    // Gives the audio model the same lengths the clips are synthesised with, so changing a
    // recipe's seconds changes both.
    for (const Recipe& r : Recipes()) ClipLengths::Set(r.name, r.seconds);
}

}  // namespace engine
