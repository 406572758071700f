/*
 * Covers moving between scenes, the animation curve and the screen fader without any game content.
 * SceneFlow replaces scene building with a stub that makes one named object per scene and counts
 * its calls, so loads and reloads can be told apart. The Fade tests build a canvas, fader and
 * image by hand, then step frames of fixed length and compare the image's alpha with the time
 * passed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/GameData.h"
#include "game/shell/AnimationCurve.h"
#include "game/shell/SceneHandler.h"
#include "game/shell/ScreenFadeX.h"

using engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneFlow : public ::testing::Test {
protected:
    // Preferences and GameData outlive a test, so they are wiped at both ends. The build list's
    // order matters: a scene's place in it is its build index, which must equal its AllScenes
    // value. Loading index 0 starts each test in Splash.
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        GameData::ResetForTests();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Kitchen", "Lawn"});
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene) {
            ++builds;
            GameObject::Create("In" + scene.name(), &scene);
        });
        engine.LoadSceneNow(0);
    }
    void TearDown() override {
        GameData::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
    }
    std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    engine::Engine engine;
    int builds = 0;
};

TEST_F(SceneFlow, SceneToLoadFollowsTheSelectedMode) {
    EXPECT_EQ(SceneHandler::SceneToLoad(), AllScenes::Kitchen);
    GameData::Instance().SelectedMode = GameModes::Lawn;
    EXPECT_EQ(SceneHandler::SceneToLoad(), AllScenes::Lawn);
    GameData::Instance().SelectedMode = static_cast<GameModes>(7);  // anything else plays on the lawn
    EXPECT_EQ(SceneHandler::SceneToLoad(), AllScenes::Lawn);
}

TEST_F(SceneFlow, ScenesLoadByTheirNamesAndReloadByIndex) {
    for (AllScenes s : {AllScenes::MainMenu, AllScenes::Lawn, AllScenes::Kitchen, AllScenes::Splash}) {
        SceneHandler::LoadScene(s);
        // The load takes effect in the next frame, not inside the call, so one frame must run
        // before the active scene is checked.
        engine.Frame(kFrame);
        EXPECT_EQ(Active(), std::string(ToString(s)));
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), static_cast<int>(s));
    }
    SceneHandler::LoadScene(AllScenes::Lawn);
    engine.Frame(kFrame);
    GameObject* before = GameObject::Find("InLawn");
    // The raw pointer must not be used after the reload; the Ref can be, as it turns false once
    // its object is destroyed.
    engine::Ref<GameObject> first(before);
    const int built = builds;
    SceneHandler::ReloadActiveScene();
    engine.Frame(kFrame);
    EXPECT_EQ(Active(), "Lawn");
    EXPECT_EQ(builds, built + 1);
    EXPECT_FALSE(first);  // the old scene's objects went with it
    EXPECT_NE(GameObject::Find("InLawn"), nullptr);
}

TEST_F(SceneFlow, BackgroundLoadHoldsActivationUntilAllowed) {
    auto op = SceneHandler::LoadSceneAsync(AllScenes::MainMenu);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_EQ(Active(), "Splash");
    // Progress stops at 0.9 while activation is held back, so a caller waiting for 1 before
    // allowing it would wait forever.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    // The limit of three frames turns a load that never finishes into a failed check instead of a
    // hang.
    for (int i = 0; i < 3 && !op->isDone(); ++i) engine.Frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Active(), "MainMenu");
}

TEST(AnimationCurve, HoldsEndsAndInterpolatesStraightOrEased) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f);  // slow at the start
    EXPECT_GT(eased.Evaluate(0.9f), 0.9f);  // and at the end
    // Keys in any order.
    const AnimationCurve shaped({{1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}}, false);
    // In time order the keys rise from 0 to 1 at 0.5 and fall back to 0 at 1, so 0.25 and 0.75
    // each lie halfway along a slope and give 0.5.
    EXPECT_FLOAT_EQ(shaped.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(shaped.Evaluate(0.75f), 0.5f);
    // A curve with no keys gives 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

// A fader over a full-screen image, on a canvas, as a scene holds it.
class Fade : public ::testing::Test {
protected:
    // The fader sits on the canvas, not on the image's object, so it stays active while that
    // object is switched off. Its colour has an alpha of 0.3, a value that no check expects, so a
    // fade taking its alpha from there would show.
    void SetUp() override {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        fader = canvas->AddComponent<ScreenFadeX>();
        GameObject* imageObject = GameObject::Create("Fade");
        imageObject->transform().SetParent(&canvas->transform());
        image = imageObject->AddComponent<engine::Image>();
        image->color = engine::Color(0, 0, 0, 0);
        imageObject->SetActive(false);
        fader->fadeImage = image;
        fader->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.3f));
    }
    float Alpha() const { return image->color.a; }
    bool ImageOn() const { return image->gameObject().activeSelf(); }
    void Run(float seconds) {
        // Rounding keeps float error from losing a frame: 0.55 s is 33 frames, which plain
        // truncation could turn into 32.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.Frame(kFrame);
    }

    engine::Engine engine;
    ScreenFadeX* fader = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(Fade, InCoversAndOutUncoversOnRealTimeWhileTheGameIsStopped) {
    // With game time stopped, the fade can only advance if it runs on unscaled time.
    engine::Time::SetTimeScale(0.0f);
    bool done = false;
    fader->In(1.0f, false, [&done] { done = true; });
    EXPECT_TRUE(ImageOn());
    EXPECT_NEAR(Alpha(), 0.0f, 1e-6f);  // the first step ran at once; no frame has passed yet
    Run(0.5f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);  // the fader's colour, not its alpha
    // 1.05 s in total, three frames past the end of the fade.
    Run(0.55f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(ImageOn());

    // The second argument decides whether the image is switched off at the end: In passed false
    // and left it on, while true here turns it off.
    fader->Out(0.5f, true, nullptr);
    Run(0.6f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(ImageOn());  // left inactive at the end
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// InOut(1, true, 0.5, delay 1, a, b): 1 s unchanged, 0.5 s in, a, 0.5 s covered, 0.5 s out, then
// the image goes off and b runs.
TEST_F(Fade, DelayedInOutRunsItsStepsInTime) {
    std::vector<std::pair<std::string, float>> events;
    const float start = engine::Time::unscaledTime();
    auto at = [start] { return engine::Time::unscaledTime() - start; };
    fader->InOut(1.0f, true, 0.5f, 1.0f, [&] { events.emplace_back("a", at()); }, [&] { events.emplace_back("b", at()); });
    Run(0.95f);
    EXPECT_FALSE(ImageOn());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    Run(0.3f);  // 1.25 s: halfway in
    EXPECT_TRUE(ImageOn());
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    Run(0.5f);  // 1.75 s: covered, after a
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    Run(0.5f);  // 2.25 s: halfway out
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    Run(0.4f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "a");
    // The action is due at 1 + 0.5 = 1.5 s and the end at 1.5 + 0.5 + 0.5 = 2.5 s. Each step can
    // finish a little late and the delays add up, so the later event gets the wider tolerance.
    EXPECT_NEAR(events[0].second, 1.5f, 2.5f * kFrame);
    EXPECT_EQ(events[1].first, "b");
    EXPECT_NEAR(events[1].second, 2.5f, 3.5f * kFrame);
    EXPECT_FALSE(ImageOn());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

// A new call stops the running fade: the interrupted combined fade never reaches its interval
// action or its end.
TEST_F(Fade, ANewCallStopsTheRunningFadeAndItsActions) {
    int intervals = 0, completions = 0, outs = 0;
    fader->InOut(1.0f, false, 0.2f, [&] { ++intervals; }, [&] { ++completions; });
    // Each half of this fade takes 0.5 s, so it is stopped halfway in, with both of its actions
    // still to come.
    Run(0.25f);
    fader->Out(0.2f, false, [&] { ++outs; });
    // The first fade would have needed 0.5 + 0.2 + 0.5 = 1.2 s, so 2 s is long enough for any
    // action left over from it to show.
    Run(2.0f);
    EXPECT_EQ(intervals, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(outs, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Fully transparent but still active, because Out was called with false.
    EXPECT_TRUE(ImageOn());
}

TEST_F(Fade, ZeroDurationCompletesInTheFirstStep) {
    bool done = false;
    fader->In(0.0f, false, [&done] { done = true; });
    // The image is already covered when In returns, while the completion is checked only after a
    // frame has run.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    engine.Frame(kFrame);
    EXPECT_TRUE(done);
}

}  // namespace
