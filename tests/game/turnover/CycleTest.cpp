#include <algorithm>
#include <set>

#include "engine/camera/OrbitCameraRig.h"
#include "engine/ui/Captions.h"
#include "game/shell/GameSettings.h"
#include "tests/game/turnover/TurnOverScene.h"

namespace {

float Gauge(SQ_GameManager& d) { return d.m_TurnOverFill->fillAmount(); }

}  // namespace

// The introduction: named AI hiders each show their own prop of the shuffle, the monster comes in,
// and the countdown, the controls and the gauge appear; the start events name the Kitchen mode.
TEST_F(TurnOverTest, TheIntroductionBringsEveryoneInAndStartsTheCountdownAndTheGauge) {
    GameData::Instance().SelectedMode = GameModes::Lawn;
    Load();
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Kitchen":{"Lvl 1":"Start"}}})"))
        << "the director's own start event names the Kitchen whatever the mode";
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_1":"Start"}})"));
    EXPECT_FALSE(Shown("LevelUI/TurnOverUI"));
    SQ_GameManager& d = Director();
    // The reveal: every AI hider wears shuffledProps[k + 1]; the player's character stays itself.
    ASSERT_TRUE(RunUntil([&] { return !AIHiders().empty() && ShowsProp(*AIHiders().front()); }, 15.0f));
    const auto hiders = AIHiders();
    ASSERT_EQ(hiders.size(), static_cast<size_t>(d.AIPlayersCount));
    std::set<std::string> names;
    for (size_t k = 0; k < hiders.size(); ++k) {
        EXPECT_TRUE(ShowsProp(*hiders[k])) << k;
        EXPECT_EQ(hiders[k]->PropType, d.shuffledProps[k + 1]);
        EXPECT_EQ(hiders[k]->AI_ID, d.Names[k]);
        names.insert(hiders[k]->AI_ID);
    }
    EXPECT_EQ(names.size(), hiders.size());
    EXPECT_FALSE(IAmAProp());
    EXPECT_FALSE(SQ_GameManager::gameStarted) << "the reveal comes before the cycle";

    ASSERT_TRUE(RunUntil([] { return SQ_GameManager::gameStarted; }, 5.0f));
    for (AIManager* ai : AIHiders()) EXPECT_FALSE(ShowsProp(*ai)) << ai->AI_ID << " is back in its body";
    EXPECT_NE(engine::Engine::Get().FindObjectOfType<TurnOverMonster>(), nullptr);
    EXPECT_TRUE(Shown("LevelUI/TurnOverUI"));
    EXPECT_TRUE(Shown("LevelUI/MobileInputs"));
    EXPECT_TRUE(Shown("LevelUI/RestartBtn"));
    EXPECT_TRUE(Screen().isTimerRunning);
    engine.Frame(kFrame);
    EXPECT_EQ(TextOf("LevelUI/TimerObject/TimerText"), "00:39") << "a 40 s countdown shows 00:39 on its first frame";
    // The horizontal sweep ran between the scene's whole numbers and stopped just short of the end.
    const float x = d.OrbitRig->m_XAxis.Value;
    EXPECT_LT(std::abs(x - static_cast<float>(d.XTargetValue)), 2.0f);
    EXPECT_NE(x, static_cast<float>(d.XTargetValue));
}

// With a walk of 6 s and a freeze of 4 s: half a gauge at 3 s, everyone frozen on the frame 6 s are
// reached with the gauge empty and no second freeze, then all walk on and a new cycle is drawn.
TEST_F(TurnOverTest, TheGaugeFillsEveryoneFreezesAndWalksOnWithFreshTimes) {
    PlayIntroduction();
    SQ_GameManager& d = Director();
    d.turnOverTime = 6.0f;
    d.turnOverStayTime = 4.0f;
    Run(3.0f);
    EXPECT_NEAR(Gauge(d), 0.5f, 0.02f);
    for (AIManager* ai : AIHiders()) EXPECT_FALSE(ShowsProp(*ai));
    float walked = 3.0f;
    while (!d.turnOverTimeReached && walked < 7.0f) {
        engine.Frame(kFrame);
        walked += kFrame;
    }
    EXPECT_NEAR(walked, 6.0f, 2 * kFrame);
    EXPECT_EQ(Gauge(d), 0.0f);
    for (AIManager* ai : AIHiders()) {
        EXPECT_TRUE(ShowsProp(*ai)) << ai->AI_ID;
        EXPECT_TRUE(ai->AIControl->isStoppedByController()) << ai->AI_ID;
    }
    for (int i = 0; i < static_cast<int>(3.9f / kFrame); ++i) {
        engine.Frame(kFrame);
        ASSERT_TRUE(d.turnOverTimeReached);
        ASSERT_EQ(Gauge(d), 0.0f) << "the gauge stays empty while they stand";
    }
    ASSERT_TRUE(RunUntil([&] { return !d.turnOverTimeReached; }, 0.2f));
    for (AIManager* ai : AIHiders()) {
        EXPECT_FALSE(ShowsProp(*ai)) << ai->AI_ID;
        EXPECT_FALSE(ai->AIControl->isStoppedByController()) << ai->AI_ID;
    }
    EXPECT_LT(d.absoluteTimer, 2 * kFrame);
    EXPECT_GE(d.turnOverTime, 5.0f);
    EXPECT_LE(d.turnOverTime, 8.0f);
    EXPECT_GE(d.turnOverStayTime, 3.0f);
    EXPECT_LE(d.turnOverStayTime, 5.0f);
}

// The monster roars as it turns to watch, once a freeze, and the roar is captioned for a player who
// cannot hear it.
TEST_F(TurnOverTest, TheMonsterRoarsAsItTurnsToWatchOnceAFreeze) {
    GameSettings::Current().Captions = true;
    PlayIntroduction();
    SQ_GameManager& d = Director();
    d.turnOverTime = 2.0f;
    d.turnOverStayTime = 3.0f;
    Played("HunterRoar");
    size_t roars = 0;
    ASSERT_TRUE(RunUntil([&] { return d.turnOverTimeReached || (roars += Played("HunterRoar")) > 0; }, 3.0f));
    EXPECT_EQ(roars, 0u) << "not while the gauge fills";
    Run(0.1f);
    EXPECT_EQ(Played("HunterRoar"), 1u);
    EXPECT_EQ(engine::Captions::Showing(), std::vector<std::string>{"[Monster roars]"});
    ASSERT_TRUE(RunUntil([&] { return !d.turnOverTimeReached; }, 3.5f));
    EXPECT_EQ(Played("HunterRoar"), 0u) << "one roar for the whole freeze";
    ASSERT_TRUE(RunUntil([&] { return d.turnOverTimeReached; }, 9.0f));
    Run(0.1f);
    EXPECT_EQ(Played("HunterRoar"), 1u) << "the next freeze";
    GameSettings::Current() = GameSettings{};
}

// A hider that has walked to the end of its chain stands there as its prop; the cycle still thaws
// it into a person, who has nowhere further to go.
TEST_F(TurnOverTest, AHiderAtTheEndOfItsWalkIsThawedByTheCycleAndStaysPut) {
    PlayIntroduction();
    SQ_GameManager& d = Director();
    AIManager* arrived = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (AIManager* ai : AIHiders())
            if (!d.turnOverTimeReached && ShowsProp(*ai) && !ai->AIControl->hasTarget()) arrived = ai;
        return arrived != nullptr;
    }, 60.0f)) << "no hider reached a hiding place";
    ASSERT_TRUE(RunUntil([&] { return d.turnOverTimeReached; }, 10.0f));
    EXPECT_TRUE(ShowsProp(*arrived));
    ASSERT_TRUE(RunUntil([&] { return !d.turnOverTimeReached; }, 6.0f));
    EXPECT_FALSE(ShowsProp(*arrived)) << "back to a person";
    const engine::Vector3 at = arrived->transform().position();
    Run(1.0f);
    EXPECT_LT(glm::length(arrived->transform().position() - at), 0.05f);
}

// A second turn-over level of the run starts its cycle only once its own introduction has ended.
TEST_F(TurnOverTest, ASecondTurnOverLevelDoesNotFreezeAnyoneDuringItsIntroduction) {
    PlayIntroduction();
    Load();  // the level again, as retry or next level loads it
    EXPECT_FALSE(SQ_GameManager::gameStarted);
    ASSERT_TRUE(RunUntil([&] {
        EXPECT_FALSE(Director().turnOverTimeReached);
        EXPECT_EQ(Gauge(Director()), 0.0f);
        return SQ_GameManager::gameStarted;
    }, 20.0f));
}
