/*
 * Runs the audio manager inside a real engine and audio system and reads the state of its two
 * sources: clip, volume, loop flag, position and one-shots. A scene builder puts a manager with
 * the same table into each scene that loads, which is how the tests get the second copy that has
 * to step aside. Clip lengths are registered by name, so effects and music run for a known time as
 * frames pass. The fixture keeps a pointer to the first scene's manager and expects it to last for
 * the whole test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLengths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/shell/AudioManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The defaults describe a plain effect: full volume, played once, clips taken in turn. Loop comes
// before random, so a random entry has to spell out both.
AudioData Entry(ClipType type, std::vector<std::string> clips, float volume = 1.0f, bool loop = false,
                bool random = false) {
    AudioData d;
    d.ClipName = type;
    d.Volume = volume;
    d.Random = random;
    d.Loop = loop;
    d.Clips = std::move(clips);
    return d;
}

// Every scene holds its own copy of the manager, as the scenes are authored.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClipLengths::Clear();
        // Grab is short enough to end within the half-second waits below, while the music clips
        // outlast the whole of any test here.
        ClipLengths::Set("Grab", 0.4f);
        ClipLengths::Set("Menu", 30.0f);
        ClipLengths::Set("GameA", 30.0f);
        ClipLengths::Set("GameB", 30.0f);
        audio = engine.AddSystem<AudioSystem>();
        SceneManager::SetBuildList({"Splash", "MainMenu"});
        // The build list and this builder must be in place before the load below, which creates
        // the first manager.
        SceneManager::SetSceneBuilder([](Scene& scene) {
            auto* m = GameObject::Create("AudioManager", &scene)->AddComponent<AudioManager>();
            // The volumes 0.8, 0.5, 0.6 and 0.3 differ so that a test can tell which entry was
            // applied. UIClick appears twice on purpose: a lookup must stop at the first. Some
            // types have no entry, which the tests on missing sounds rely on.
            m->m_AudioData = {Entry(ClipType::MenuMusic, {"Menu"}, 0.8f, true),
                              Entry(ClipType::GamePlayMusic, {"GameA", "GameB"}, 0.5f, true),
                              Entry(ClipType::UIClick, {"A", "B", "C"}),
                              Entry(ClipType::HunterEat, {"Chew"}, 0.6f, true),
                              Entry(ClipType::ObjectGrab, {"Grab"}, 0.3f),
                              Entry(ClipType::Scream, {"S1", "S2", "S3"}, 1.0f, false, true),
                              Entry(ClipType::UIClick, {"NeverReached"})};
        });
        engine.LoadSceneNow(0);
        manager = AudioManager::Instance.Get();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // manager without checking it.
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { ClipLengths::Clear(); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }
    // Follows the reference unchecked, so it must not be called once the source has been
    // destroyed.
    AudioSource& Music() { return *manager->MusicSource; }
    AudioSource& Sfx() { return *manager->SFXSource; }
    // Finished one-shots leave the list, so this must be read before the clip has run out. It
    // returns an empty string when none is held.
    std::string LastOneShot() { return Sfx().oneShots().empty() ? "" : Sfx().oneShots().back().clip; }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, CreatesItsTwoSourcesAsChildrenWithDefaultSettings) {
    ASSERT_TRUE(manager->MusicSource);
    ASSERT_TRUE(manager->SFXSource);
    EXPECT_EQ(Music().gameObject().name, "MusicSource");
    EXPECT_EQ(Sfx().gameObject().name, "SFXSource");
    EXPECT_EQ(Music().transform().parent(), &manager->transform());
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
    EXPECT_FALSE(Music().loop);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(AudioManagerTest, ClipsInTurnGoBCABAndCarryOnInTheNextSceneWhoseCopyRemovesItself) {
    std::vector<std::string> picks;
    // The turn moves on before the pick: with three clips and a start at index 0 the picks are 1,
    // 2, 0, 1, which is B, C, A, B.
    for (int i = 0; i < 4; ++i) {
        manager->PlaySFXOneShot(ClipType::UIClick);
        picks.push_back(LastOneShot());
    }
    EXPECT_EQ(picks, (std::vector<std::string>{"B", "C", "A", "B"})) << "the first matching entry only";

    manager->PlayMusic(ClipType::MenuMusic, 0, false);
    Run(1.0f);
    SceneManager::LoadScene("MainMenu");
    // The load is carried out during this frame, and the music moves on by the same frame, hence
    // the extra kFrame in the expected time.
    engine.Frame(kFrame);
    EXPECT_EQ(AudioManager::Instance.Get(), manager);
    EXPECT_EQ(engine.FindObjectsOfType<AudioManager>().size(), 1u) << "the copy went with its object";
    EXPECT_EQ(engine.FindObjectsOfType<AudioSource>().size(), 2u) << "the copy made no sources";
    EXPECT_TRUE(Music().isPlaying()) << "music plays on into the next scene";
    EXPECT_NEAR(Music().time, 1.0f + kFrame, 1e-3f);
    // The last pick before the change of scene was B, so C shows that the position in the turn was
    // kept.
    manager->PlaySFXOneShot(ClipType::UIClick);
    EXPECT_EQ(LastOneShot(), "C");
}

TEST_F(AudioManagerTest, RandomEntriesPickAnyOfTheirClips) {
    std::set<std::string> seen;
    // If the picks are even, the chance that 60 of them miss one of the three clips is below one
    // in a billion.
    for (int i = 0; i < 60; ++i) {
        manager->PlaySFXOneShot(ClipType::Scream);
        seen.insert(LastOneShot());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"S1", "S2", "S3"}));
}

TEST_F(AudioManagerTest, PlayMusicTakesTheEntrysSettingsAndRestartsUnlessAskedNotTo) {
    manager->PlayMusic(ClipType::GamePlayMusic, 0, false);
    EXPECT_EQ(Music().clip, "GameB") << "two clips in turn: the first pick is the second";
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
    EXPECT_TRUE(Music().loop);
    EXPECT_TRUE(Music().isPlaying());
    Run(2.0f);

    // The last argument keeps the music that is playing even though another type is asked for; the
    // new entry's clip is not taken up.
    manager->PlayMusic(ClipType::MenuMusic, 0, true);
    EXPECT_EQ(Music().clip, "GameB") << "already playing: left alone";
    EXPECT_NEAR(Music().time, 2.0f, 1e-3f);

    manager->PlayMusic(ClipType::GamePlayMusic, 0, false);
    EXPECT_EQ(Music().clip, "GameA");
    EXPECT_FLOAT_EQ(Music().time, 0.0f) << "restarted from the beginning";

    // A type without an entry must leave the current music running and not silence it.
    manager->PlayMusic(ClipType::TimerWarning, 0, false);  // no entry
    EXPECT_EQ(Music().clip, "GameA");
    EXPECT_TRUE(Music().isPlaying());

    // With no fade time the music stops within the call, so no frame is needed before the checks.
    manager->StopMusic(0);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().time, 0.0f);
}

// There is room for one saved volume, taken at each set. First 0.8 is saved and comes back. Then
// setting 0.2 saves 0.8, setting 0.5 saves 0.2 over it, and the reset gives 0.2.
TEST_F(AudioManagerTest, SetMusicVolumeSavesTheVolumeThatResetBringsBack) {
    manager->PlayMusic(ClipType::MenuMusic, 0, false);
    manager->SetMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
    manager->ResetMusicVolume();
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);

    // A second set before the reset saves the first set's volume.
    manager->SetMusicVolume(0.2f);
    manager->SetMusicVolume(0.5f);
    manager->ResetMusicVolume();
    EXPECT_FLOAT_EQ(Music().volume(), 0.2f);
}

TEST_F(AudioManagerTest, StopMusicFadesOutOverItsDurationAndHoldsWhileTheGameIsFrozen) {
    manager->PlayMusic(ClipType::MenuMusic, 0, false);
    ASSERT_FLOAT_EQ(Music().volume(), 0.8f);
    manager->StopMusic(1.0f);
    Run(0.5f);
    // Half of the one-second fade takes 0.8 down to 0.4. One frame changes the volume by about
    // 0.013, so the tolerance of 0.02 allows for a frame either way.
    EXPECT_NEAR(Music().volume(), 0.4f, 0.02f);
    EXPECT_TRUE(Music().isPlaying());

    // Freezing in the middle of the fade shows both halves of the rule: the volume neither drops
    // nor jumps back, and the source keeps playing.
    engine.TimeData().timeScale = 0.0f;
    const float held = Music().volume();
    Run(2.0f);
    EXPECT_FLOAT_EQ(Music().volume(), held);
    EXPECT_TRUE(Music().isPlaying());
    engine.TimeData().timeScale = 1.0f;

    Run(0.5f);
    EXPECT_NEAR(Music().volume(), 0.0f, 1e-4f);
    // The volume reaches zero before the source is stopped, so a little more time is given for the
    // stop itself.
    Run(2 * kFrame);
    EXPECT_FALSE(Music().isPlaying()) << "stopped once the fade is through";
    EXPECT_FLOAT_EQ(Music().time, 0.0f);
}

TEST_F(AudioManagerTest, MusicFadesInToTheEntrysVolumeAndNoFurther) {
    manager->PlayMusic(ClipType::MenuMusic, 1.0f, false);
    EXPECT_TRUE(Music().isPlaying());
    Run(0.5f);
    EXPECT_NEAR(Music().volume(), 0.4f, 0.02f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);

    // Long frames overshoot the fade's end; the volume still ends on the entry's.
    manager->PlayMusic(ClipType::GamePlayMusic, 0.5f, false);
    // The peak is kept because a volume that went too high and was then corrected would not show
    // at the end. Two frames of 0.3 seconds make 0.6 on a fade of 0.5, which would give 0.6 and
    // not 0.5 if it were not held.
    float highest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        engine.Frame(0.3f);
        highest = std::max(highest, Music().volume());
    }
    EXPECT_FLOAT_EQ(highest, 0.5f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
}

TEST_F(AudioManagerTest, AOneShotPlaysOverALoopingEffectWithoutStoppingIt) {
    manager->PlaySFX(ClipType::HunterEat);
    EXPECT_EQ(Sfx().clip, "Chew");
    EXPECT_TRUE(Sfx().loop);
    EXPECT_FLOAT_EQ(Sfx().volume(), 0.6f);
    manager->PlaySFXOneShot(ClipType::ObjectGrab);
    ASSERT_EQ(Sfx().oneShots().size(), 1u);
    // The entry's volume travels with the one-shot as its scale, so the looping effect's source
    // volume does not have to change.
    EXPECT_FLOAT_EQ(Sfx().oneShots()[0].volumeScale, 0.3f);
    // Grab lasts 0.4 seconds, so it is over by now while the loop goes on.
    Run(0.5f);
    EXPECT_TRUE(Sfx().oneShots().empty());
    EXPECT_TRUE(Sfx().isClipPlaying());
    EXPECT_TRUE(manager->isSFXPlaying());

    // PlaySFX replaces the effect source's own clip.
    manager->PlaySFX(ClipType::ObjectGrab);
    EXPECT_EQ(Sfx().clip, "Grab");
    // The loop flag was left on by the effect before, so each PlaySFX has to set it anew or Grab
    // would never end.
    EXPECT_FALSE(Sfx().loop);
    EXPECT_FLOAT_EQ(Sfx().time, 0.0f);
    Run(0.5f);
    EXPECT_FALSE(manager->isSFXPlaying()) << "a non-looping effect ends";

    // A loop and a one-shot are both started so that a single StopSFX has to silence the two
    // together.
    manager->PlaySFX(ClipType::HunterEat);
    manager->PlaySFXOneShot(ClipType::ObjectGrab);
    manager->StopSFX();
    EXPECT_FALSE(manager->isSFXPlaying());
    EXPECT_FLOAT_EQ(Sfx().time, 0.0f);
}

TEST_F(AudioManagerTest, MissingEntriesAndSourcesMakeEveryOperationDoNothing) {
    // The found entry comes back through the second argument. A miss sets it to null, so the
    // pointer of an earlier hit is not left standing.
    AudioData* found = nullptr;
    EXPECT_TRUE(manager->AudioDataExists(ClipType::UIClick, found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Clips.front(), "A");
    EXPECT_FALSE(manager->AudioDataExists(ClipType::CoinsCollect, found));
    EXPECT_EQ(found, nullptr);

    manager->PlaySFX(ClipType::CoinsCollect);
    manager->PlaySFXOneShot(ClipType::HunterRoar);
    EXPECT_FALSE(manager->isSFXPlaying());
    // Checks one level lower that nothing was sent to the audio system, and not just that the
    // source looks idle.
    EXPECT_TRUE(audio->DrainEvents().empty());

    Object::Destroy(&Music().gameObject());
    Object::Destroy(&Sfx().gameObject());
    // Destruction takes effect by the end of this frame; from here on the manager's references to
    // its sources are empty.
    engine.Frame(kFrame);
    // The calls with a duration matter most: a fade started without a source would go wrong only
    // in later frames, which is why the test runs on at the end.
    manager->PlayMusic(ClipType::MenuMusic, 1, false);
    manager->StopMusic(1);
    manager->StopMusic(0);
    manager->SetMusicVolume(0.3f);
    manager->ResetMusicVolume();
    manager->PlaySFX(ClipType::UIClick);
    manager->PlaySFXOneShot(ClipType::UIClick);
    manager->StopSFX();
    EXPECT_FALSE(manager->isSFXPlaying());
    Run(0.2f);
}

}  // namespace
