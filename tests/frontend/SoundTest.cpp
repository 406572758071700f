/*
 * Tests the game's sound from synthesis to the mixer's channels. The first tests examine the
 * generated samples, their registered lengths and the moment the mixer library is mapped. The
 * Output fixture then runs an engine with one AudioSource and a real SoundOutput on SDL's dummy
 * driver. A test changes the source or the listener, calls Frame to carry that state over to the
 * channels, and reads the voices back. Listener settings and the driver's environment variable are
 * shared by the process, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLengths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frontend/MixerLibrary.h"
#include "frontend/SoundOutput.h"
#include "frontend/SoundSynth.h"

using namespace engine;

namespace {

// Must name the same clips as SoundSynth::ClipNames(). The first test checks the count of 19 and
// looks up each name, so a clip added to the synthesiser needs an entry here too.
const char* const kClipTypes[] = {"MenuMusic",     "GamePlayMusic", "UIClick",     "AIPlayerFound", "HunterEat",
                                  "LevelComplete", "LevelFail",     "HuntBegin",   "SwitchToProps", "Scream",
                                  "TimerWarning",  "HunterStretch", "HunterRoar",  "DoorOpen",      "ObjectGrab",
                                  "HuntryLaugh",   "GrabAndThrow",  "CoinsCollect",  "MonsterSteps"};

TEST(SoundSynth, EveryClipOfTheGameHasADistinctAudibleSound) {
    ASSERT_EQ(SoundSynth::ClipNames().size(), 19u);
    std::set<size_t> lengths;
    for (const char* name : kClipTypes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SoundSynth::Has(name));
        const std::vector<float> pcm = SoundSynth::Synthesize(name, 22050);
        // The cast drops a fraction of a sample. UIClick at 0.06 seconds, for instance, comes to
        // about 1323 samples at 22050 Hz.
        EXPECT_EQ(pcm.size(), static_cast<size_t>(SoundSynth::Length(name) * 22050));
        float peak = 0.0f, energy = 0.0f;
        for (float s : pcm) {
            peak = std::max(peak, std::fabs(s));
            energy += s * s;
        }
        // Samples beyond 1 would clip on output.
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f);
        // The root mean square over the clip. The peak alone would let a silent clip with one loud
        // sample pass.
        EXPECT_GT(std::sqrt(energy / static_cast<float>(pcm.size())), 0.02f) << "barely audible";
        lengths.insert(pcm.size());
    }
    // Lengths stand in for distinctness: clips may share one, but at least 12 of the 19 must
    // differ.
    EXPECT_GE(lengths.size(), 12u);
    EXPECT_TRUE(SoundSynth::IsMusic("MenuMusic"));
    EXPECT_TRUE(SoundSynth::IsMusic("GamePlayMusic"));
    EXPECT_FALSE(SoundSynth::IsMusic("UIClick"));
    // An unknown name is not an error: it gives no samples and a length of zero.
    EXPECT_TRUE(SoundSynth::Synthesize("NoSuchClip").empty());
    EXPECT_EQ(SoundSynth::Length("NoSuchClip"), 0.0f);
}

TEST(SoundSynth, MusicLoopsWithoutAClickAndClipLengthsReachTheAudioModel) {
    for (const char* name : {"MenuMusic", "GamePlayMusic"}) {
        const std::vector<float> pcm = SoundSynth::Synthesize(name);
        ASSERT_FALSE(pcm.empty());
        // The end runs into the start: both sides of the seam are near silence.
        EXPECT_LT(std::fabs(pcm.front()), 0.02f) << name;
        EXPECT_LT(std::fabs(pcm.back()), 0.02f) << name;
    }
    // The table is shared by the process, so it is emptied first; the lengths read below can then
    // come only from the registration.
    ClipLengths::Clear();
    SoundSynth::RegisterClipLengths();
    EXPECT_FLOAT_EQ(ClipLengths::Get("LevelComplete"), SoundSynth::Length("LevelComplete"));
    EXPECT_FLOAT_EQ(ClipLengths::Get("UIClick"), 0.06f);
}

// Linux lists the files mapped into a process in /proc/self/maps. If that file cannot be read, the
// loop does not run and the answer is false.
bool MixerMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libSDL2_mixer") != std::string::npos) return true;
    return false;
}

// The mixer and its codecs stay off the path to the first frame: nothing maps them before the
// sound device opens (each test runs in a process of its own under ctest).
TEST(SoundDevice, TheMixerIsMappedOnlyOnceTheSoundOpens) {
    // When the tests share one process, an earlier one may have loaded the mixer already, and the
    // check for its absence would mean nothing.
    if (!MixerLibrary::Loaded()) {
        EXPECT_FALSE(MixerMapped());
    }
    // Set before Open, since SDL picks its audio driver when audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SoundOutput sound;
    std::string error;
    ASSERT_TRUE(sound.Open(error)) << error;
    EXPECT_TRUE(MixerMapped());
    sound.Close();
    unsetenv("SDL_AUDIODRIVER");
}

// The mixer on SDL's dummy audio driver: real channels, no sound card.
class Output : public testing::Test {
protected:
    // A failed Open is recorded here but cannot end the test from a constructor, so each test
    // begins by asserting that open is true.
    Output() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = engine.AddSystem<AudioSystem>();
        std::string error;
        open = sound.Open(error);
        if (!open) ADD_FAILURE() << error;
        GameObject* go = GameObject::Create("Speaker");
        source = go->AddComponent<AudioSource>();
        // One engine step without a sound update, so the new source has been through a frame
        // before a test uses it.
        engine.Frame(1.0f / 60);
    }
    // Closes the device while the engine and its source still exist, because members are destroyed
    // only after this body.
    ~Output() override {
        sound.Close();
        unsetenv("SDL_AUDIODRIVER");
    }
    // The engine steps first, and then the output matches its channels to the audio system. What a
    // test changes on the source shows in the voices only after this call.
    void Frame() {
        engine.Frame(1.0f / 60);
        sound.Update(audio);
    }
    // The voice of the source's own clip, or null if there is none. The pointer refers into the
    // output's voices, so fetch it again after each Frame.
    const SoundOutput::Voice* ClipVoice() const {
        for (const auto& v : sound.Voices())
            if (!v.oneShot) return &v;
        return nullptr;
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    SoundOutput sound;
    AudioSource* source = nullptr;
    bool open = false;
};

TEST_F(Output, PlaysWhatTheSourcePlaysAtItsVolume) {
    ASSERT_TRUE(open);
    source->clip = "MenuMusic";
    source->loop = true;
    source->SetVolume(0.5f);
    source->Play();
    Frame();
    const SoundOutput::Voice* v = ClipVoice();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->clip, "MenuMusic");
    // SDL_mixer's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(sound.ChannelVolume(*v), 64);
    // Volume follows live, times the listener's master volume.
    source->SetVolume(1.0f);
    AudioListener::SetVolume(0.25f);
    Frame();
    // 1.0 * 0.25 * 128 = 32.
    EXPECT_EQ(sound.ChannelVolume(*ClipVoice()), 32);
    // The master volume is static and would otherwise carry over into later tests.
    AudioListener::SetVolume(1.0f);
    // One-shots overlap the clip, at the source volume times their scale.
    source->PlayOneShot("CoinsCollect", 0.5f);
    Frame();
    ASSERT_EQ(sound.Voices().size(), 2u);
    for (const auto& voice : sound.Voices())
        if (voice.oneShot) {
            // Source volume 1.0 times the one-shot's scale 0.5 is half of 128.
            EXPECT_EQ(sound.ChannelVolume(voice), 64);
        }
    source->Stop();
    Frame();
    // Stop ends the source's one-shots along with its clip.
    EXPECT_TRUE(sound.Voices().empty());
}

// Three separate holds are tried in turn: the source's own pause, the listener's and the window's
// focus. Each is released before the next, so a paused channel can be put down to one cause.
TEST_F(Output, PausesWithTheSourceTheListenerAndTheWindowFocus) {
    ASSERT_TRUE(open);
    source->clip = "GamePlayMusic";
    source->loop = true;
    source->Play();
    Frame();
    ASSERT_NE(ClipVoice(), nullptr);
    source->Pause();
    Frame();
    EXPECT_TRUE(sound.ChannelPaused(*ClipVoice()));
    source->UnPause();
    Frame();
    EXPECT_FALSE(sound.ChannelPaused(*ClipVoice()));

    AudioListener::SetPause(true);
    Frame();
    EXPECT_TRUE(sound.ChannelPaused(*ClipVoice()));
    // A sound started while everything is held waits too.
    source->PlayOneShot("UIClick");
    Frame();
    for (const auto& voice : sound.Voices()) EXPECT_TRUE(sound.ChannelPaused(voice)) << voice.clip;
    AudioListener::SetPause(false);
    Frame();
    EXPECT_FALSE(sound.ChannelPaused(*ClipVoice()));

    sound.SetFocusPaused(true);
    Frame();
    // Losing focus holds the output as a whole as well as the single channels.
    EXPECT_TRUE(sound.OutputPaused());
    EXPECT_TRUE(sound.ChannelPaused(*ClipVoice()));
    sound.SetFocusPaused(false);
    Frame();
    EXPECT_FALSE(sound.ChannelPaused(*ClipVoice()));
}

// Deactivating the object must free its looping clip and its one-shot alike; a looping voice would
// not end by itself.
TEST_F(Output, ASourceThatGoesAwayFallsSilent) {
    ASSERT_TRUE(open);
    source->clip = "MenuMusic";
    source->loop = true;
    source->Play();
    source->PlayOneShot("Scream");
    Frame();
    ASSERT_EQ(sound.Voices().size(), 2u);
    source->gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(sound.Voices().empty());
    // An unknown clip plays nothing (and does not take a channel).
    source->gameObject().SetActive(true);
    source->clip = "NoSuchClip";
    source->Play();
    Frame();
    EXPECT_EQ(ClipVoice(), nullptr);
}

}  // namespace
