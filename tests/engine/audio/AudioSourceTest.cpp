/*
 * Drives an AudioSource through an Engine frame by frame and checks what it reports about itself
 * and what it asks of the audio front end. A test gives clips their lengths, plays them, steps the
 * engine by sixtieths of a second, then reads the position, the playing flags and the one-shot
 * list. Requests also pile up in the AudioSystem as events until somebody drains them. Clip
 * lengths, the listener's pause and the log are reached through static calls rather than through
 * the engine, so the tests that change them also put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLengths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Leaves one source on an object named Speaker, a name the logging check further down looks for.
// The pointers are borrowed and the fixture deletes none of them.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lengths are kept outside the engine, so one left by an earlier test would change how
        // long a clip of the same name plays here.
        ClipLengths::Clear();
        audio = engine.AddSystem<AudioSystem>();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override { ClipLengths::Clear(); }
    void Run(float seconds) {
        // Rounds to whole frames, because the float quotient can land just below the integer: 0.45
        // s is meant as 27 frames, and plain truncation could give 26.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, NonLoopingClipEndsAfterItsLengthAndLoopingOneGoesRound) {
    ClipLengths::Set("Door", 0.5f);
    source->clip = "Door";
    source->Play();
    Run(0.45f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time, 0.45f, 1e-3f);
    // 27 frames and 6 more make 33, or 0.55 s, which is past the 0.5 s length. Ending also puts
    // the position back to zero.
    Run(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time, 0.0f);

    // A clip nobody described lasts a second.
    source->clip = "Unknown";
    source->Play();
    // 57 frames stay inside the default second; the 6 that follow reach 1.05 s and end the clip.
    Run(0.95f);
    EXPECT_TRUE(source->isPlaying());
    Run(0.1f);
    EXPECT_FALSE(source->isPlaying());

    source->clip = "Door";
    source->loop = true;
    source->Play();
    // 72 frames are 1.2 s, two full rounds of 0.5 s with 0.2 s left over.
    Run(1.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time, 0.2f, 1e-3f);
}

TEST_F(AudioTest, VolumeStaysWithinZeroAndOne) {
    struct Case {
        float in, out;
    };
    // NaN compares false with both bounds, so a clamp built on comparisons alone can let it
    // through; here it must come out as silence.
    for (Case c :
         {Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}, Case{1.7f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        source->SetVolume(c.in);
        EXPECT_FLOAT_EQ(source->volume(), c.out) << "set " << c.in;
    }
}

TEST_F(AudioTest, ListenerPauseHoldsEverySoundButTheTimeScaleDoesNot) {
    ClipLengths::Set("Music", 10.0f);
    source->clip = "Music";
    source->Play();
    source->PlayOneShot("Click");
    Run(0.5f);
    AudioListener::SetPause(true);
    // Click has no length set and so lasts one second. Two seconds would finish it if it ran on,
    // so finding it still listed shows that the pause holds it.
    Run(2.0f);
    EXPECT_NEAR(source->time, 0.5f, 1e-3f);
    ASSERT_EQ(source->oneShots().size(), 1u) << "the one-shot waits through the pause too";
    AudioListener::SetPause(false);

    // Sounds run on real time: a frozen game still plays its music.
    engine.TimeData().timeScale = 0.0f;
    // Click has now sounded for 0.5 + 0.6 = 1.1 s, past its second, while the music stands at 1.1
    // s of 10.
    Run(0.6f);
    EXPECT_NEAR(source->time, 1.1f, 1e-3f);
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioTest, OneShotsOverlapTheClipAndStopEndsThemAll) {
    ClipLengths::Set("Loop", 2.0f);
    ClipLengths::Set("Grab", 0.3f);
    source->clip = "Loop";
    source->loop = true;
    source->Play();
    source->PlayOneShot("Grab", 0.5f);
    source->PlayOneShot("Grab");
    EXPECT_EQ(source->oneShots().size(), 2u);
    // Half a second outlasts both 0.3 s one-shots but not the 2 s clip.
    Run(0.5f);
    EXPECT_TRUE(source->oneShots().empty());
    EXPECT_TRUE(source->isClipPlaying()) << "one-shots leave the clip alone";

    source->PlayOneShot("Grab");
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->oneShots().empty());

    // A source playing only a one-shot counts as playing.
    source->PlayOneShot("Grab");
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->isClipPlaying());
}

TEST_F(AudioTest, PauseKeepsThePositionAndPlayRestartsAPlayingClip) {
    ClipLengths::Set("Music", 10.0f);
    source->clip = "Music";
    source->Play();
    Run(1.0f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // This second passes while paused and must not count towards the position.
    Run(1.0f);
    source->Play();  // resumes
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time, 1.0f, 1e-3f);
    source->Play();  // already playing: from the start
    EXPECT_FLOAT_EQ(source->time, 0.0f);

    // A position set before Play is where it starts; one past the end starts over.
    source->Stop();
    source->time = 4.0f;
    source->Play();
    Run(0.5f);
    EXPECT_NEAR(source->time, 4.5f, 1e-3f);
    source->Stop();
    source->time = 12.0f;
    source->Play();
    EXPECT_FLOAT_EQ(source->time, 0.0f);
}

TEST_F(AudioTest, FrontEndDrainsWhatSourcesAskedFor) {
    source->SetVolume(0.7f);
    source->clip = "Music";
    source->loop = true;
    source->Play();
    source->PlayOneShot("Click", 0.5f);
    source->Pause();
    source->UnPause();
    source->Stop();
    source->Stop();  // nothing sounding: nothing to tell
    auto events = audio->DrainEvents();
    // Six calls give five events, in call order. No frame has run in between, so the calls
    // themselves fill the queue.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, AudioEventType::Play);
    EXPECT_EQ(events[0].source, source->GetInstanceID());
    EXPECT_EQ(events[0].clip, "Music");
    EXPECT_FLOAT_EQ(events[0].volume, 0.7f);
    EXPECT_TRUE(events[0].loop);
    EXPECT_EQ(events[1].type, AudioEventType::OneShot);
    EXPECT_EQ(events[1].clip, "Click");
    // The event carries the one-shot's volume as it was passed, not scaled by the source's 0.7,
    // which would give 0.35.
    EXPECT_FLOAT_EQ(events[1].volume, 0.5f);
    EXPECT_EQ(events[2].type, AudioEventType::Pause);
    EXPECT_EQ(events[3].type, AudioEventType::UnPause);
    EXPECT_EQ(events[4].type, AudioEventType::Stop);
    EXPECT_TRUE(audio->DrainEvents().empty());

    // Nobody draining (a headless run) does not grow the queue without end.
    for (size_t i = 0; i < AudioSystem::kMaxQueued * 2; ++i) source->PlayOneShot("Click");
    // The queue was drained just before, so twice the limit has to overflow it: at most kMaxQueued
    // entries stay, and the drop counter shows that some were lost.
    EXPECT_LE(audio->QueuedCount(), AudioSystem::kMaxQueued);
    EXPECT_GT(audio->DroppedCount(), 0u);
}

TEST_F(AudioTest, DisabledSourcesStopLeaveTheListAndCannotPlay) {
    auto sink = std::make_shared<MemorySink>();
    Log::SetEnabled(true);
    Log::AddSink(sink);
    source->clip = "Music";
    source->Play();
    EXPECT_EQ(audio->Sources(), std::vector<AudioSource*>{source});
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->Sources().empty());
    // Throws away what the first Play and the deactivation queued, so the empty drain below speaks
    // for the two refused calls alone.
    audio->DrainEvents();

    source->Play();
    source->PlayOneShot("Click");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->DrainEvents().empty());
    // A refused call is logged with the object's name.
    EXPECT_TRUE(sink->Contains("Speaker"));

    source->gameObject().SetActive(true);
    EXPECT_EQ(audio->Sources().size(), 1u);
    Object::Destroy(&source->gameObject());
    // The list is checked after a frame has run, which gives the destruction time to take effect.
    engine.Frame(kFrame);
    EXPECT_TRUE(audio->Sources().empty());
    Log::RemoveSink(sink);
    Log::SetEnabled(false);
}

TEST(AudioSystem, PicksUpSourcesMadeBeforeItAndPlaysOnAwakeOnes) {
    Engine engine;
    ClipLengths::Clear();
    auto* early = GameObject::Create("Early")->AddComponent<AudioSource>();
    auto* audio = engine.AddSystem<AudioSystem>();
    early->clip = "Hum";
    early->Play();
    // 30 frames are 0.5 s, half of the default second, so the clip is still running when its
    // position is read.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_NEAR(early->time, 0.5f, 1e-3f);

    engine.BeginBuild();
    GameObject* go = GameObject::Create("Ambient");
    auto* ambient = go->AddComponent<AudioSource>();
    ambient->clip = "Birds";
    ambient->loop = true;
    // Set after AddComponent, yet it must count: between BeginBuild and EndBuild the fields can
    // still be filled in, and the clip is playing once EndBuild returns.
    ambient->playOnAwake = true;
    engine.EndBuild();
    EXPECT_TRUE(ambient->isPlaying());
    EXPECT_EQ(audio->Sources().size(), 2u);
}

}  // namespace
