#include <set>

#include "LevelDirectorTest.h"

// The hide control during the countdown: the player turns into its prop, the monster comes in at
// once and the countdown stops for good. Hiding inside a region keeps the monster's route; the
// monster makes exactly MonsterMaxTries stops and the call after the last wins the round.
TEST_F(LevelDirectorTest, HideControlThenTheWholeRoute) {
    Build();
    UntilHidePhase();
    Run(3.0f);
    UIManager& ui = *UIManager::Instance();
    EXPECT_LT(ui.countdownTime, 27.1f);
    const std::vector<engine::Ref<engine::GameObject>> targets = director->MonsterTargetPoint;
    ASSERT_TRUE(ThePlayer()->doHaveRegion);

    Tap(hideControl);
    EXPECT_EQ(MonsterCount(), 1u) << "the monster comes in at once";
    ASSERT_TRUE(director->_MonsterAI);
    EXPECT_FALSE(ui.isTimerRunning);
    EXPECT_FALSE(Shown("TimerObject"));
    EXPECT_FALSE(Shown("HideBtn"));
    EXPECT_FALSE(Shown("MobileInputs"));
    EXPECT_TRUE(Shown("RecObject"));
    EXPECT_TRUE(monsterCamera->activeSelf());
    auto* look = monsterCamera->GetComponent<LookAtCamera>();
    EXPECT_EQ(look->initialPos.Get(), PlayerObject());
    EXPECT_EQ(look->LookAtTarget.Get(), director->_MonsterAI->lookAtPoint.Get());
    EXPECT_EQ(director->_MonsterAI->transform().parent(), &director->MonsterParent->transform());
    EXPECT_FALSE(orbitObjects->activeSelf());
    EXPECT_EQ(Played(ClipType::SwitchToProps), 1u);
    EXPECT_EQ(Played(ClipType::HuntBegin), 1u);
    EXPECT_TRUE(ThePlayer()->CurrentProp()->gameObject().activeSelf());
    EXPECT_EQ(director->MonsterTargetPoint, targets) << "a player inside a region changes no stop";
    ASSERT_EQ(director->ShuffledTargetPoints.size(), 4u);
    EXPECT_EQ(std::set<int>(director->ShuffledTargetPoints.begin(), director->ShuffledTargetPoints.end()).size(), 4u);
    const float frozen = ui.countdownTime;

    // The door opens a second later and the monster sets off.
    auto* doorAnim = door->GetComponent<engine::Animator>();
    EXPECT_FALSE(doorAnim->enabled());
    EXPECT_NEAR(SecondsUntil([&] { return doorAnim->enabled(); }, 2.0f), 1.0f, 2.5f * kFrame);
    EXPECT_EQ(Played(ClipType::DoorOpen), 1u);
    EXPECT_EQ(director->MonsterTargetIndex, 1);

    MonsterAI* monster = director->_MonsterAI.Get();
    int stops = 0;
    bool was = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (monster->hasReachedDestination && !was) ++stops;
            was = monster->hasReachedDestination;
            return Shown("GameEndScreen");
        },
        60.0f));
    EXPECT_EQ(stops, 4);
    EXPECT_EQ(EndTitle(), "Round Won");
    EXPECT_FALSE(monster->canMove);
    EXPECT_EQ(BoardRows(), static_cast<size_t>(kAICount)) << "the player and the three hiders left";

    Run(30.0f);  // past the end the countdown would have had
    EXPECT_EQ(MonsterCount(), 1u);
    EXPECT_EQ(ui.countdownTime, frozen);
    EXPECT_EQ(EndTitle(), "Round Won");
}

// A player hiding outside every region becomes the monster's third or fourth stop, and the other
// stops stay as they were. Caught there, the level is lost, and later route ends leave it lost.
TEST_F(LevelDirectorTest, PlayerInTheOpenIsOnTheRoute) {
    std::set<int> substitutedAt;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        playerSpawn = kOpen;
        Build();
        UntilHidePhase();
        const std::vector<engine::Ref<engine::GameObject>> before = director->MonsterTargetPoint;
        ASSERT_FALSE(ThePlayer()->doHaveRegion);
        Tap(hideControl);
        ASSERT_TRUE(director->_MonsterAI);
        int replaced = 0;
        for (int m = 0; m < 4; ++m) {
            const int point = director->ShuffledTargetPoints[static_cast<size_t>(m)];
            if (director->MonsterTargetPoint[static_cast<size_t>(point)] == PlayerObject()) {
                substitutedAt.insert(m);
                ++replaced;
            } else {
                EXPECT_EQ(director->MonsterTargetPoint[static_cast<size_t>(point)], before[static_cast<size_t>(point)]);
            }
        }
        EXPECT_EQ(replaced, 1);
        if (seed != 1) continue;

        ASSERT_TRUE(RunUntil([&] { return Shown("GameEndScreen"); }, 60.0f));
        EXPECT_EQ(EndTitle(), "You Were Found");
        EXPECT_TRUE(Caught(*director, "YOU"));
        const int index = director->MonsterTargetIndex;
        EXPECT_TRUE(index == 3 || index == 4) << "caught at its third or fourth stop, " << index;
        // Sequences that call for the next target after the loss run the route out; the level
        // object asks for a win too.
        for (int i = 0; i < 5; ++i) director->MonsterSetTarget();
        director->CurrentLevel->LevelCompleted(true);
        Run(1.0f);
        EXPECT_EQ(EndTitle(), "You Were Found");
        EXPECT_EQ(Played(ClipType::LevelComplete), 0u);
        EXPECT_EQ(BoardRows(), static_cast<size_t>(kAICount));
    }
    EXPECT_EQ(substitutedAt, (std::set<int>{2, 3}));
}
