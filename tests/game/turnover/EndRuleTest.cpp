#include "tests/game/turnover/TurnOverScene.h"

namespace {

// Where the exit of the loaded scene is.
engine::Vector3 ExitAt() { return engine::GameObject::Find("Exit")->transform().position(); }

}  // namespace

class TurnOverEnd : public TurnOverTest {
protected:
    void SetUp() override {
        TurnOverTest::SetUp();
        GameData::Instance().Coins = 100;
    }
    // The player's spawn point moved, before the level starts, to `metres` in front of the exit on
    // the way from the room; with a countdown of `countdown` seconds in place of the scene's own.
    void SpawnBeforeTheExit(float metres, float countdown = 0.0f) {
        adjust = [metres, countdown] {
            engine::GameObject* exit = engine::GameObject::Find("Exit");
            engine::GameObject* sign = engine::GameObject::Find("ExitSign");
            engine::Vector3 back = sign->transform().position() - exit->transform().position();
            back.y = 0.0f;
            engine::Vector3 at = exit->transform().position() + glm::normalize(back) * metres;
            at.y = 0.0f;
            engine::GameObject::Find("PlayerSpawnPoint")->transform().SetPosition(at);
            if (countdown > 0.0f) engine::GameObject::Find("LevelUI")->GetComponent<SQ_UIManager>()->timeToHide = countdown;
        };
    }
    bool EndPanelSays(const std::string& title) {
        return Shown("LevelUI/GameEndScreen") && TextOf("LevelUI/GameEndScreen/Window/LevelStatusText") == title;
    }
    const PlayerStats* Row(const std::string& pid) {
        for (const auto& r : Director().AllPlayers)
            if (r && r->PID == pid) return r.Get();
        return nullptr;
    }
};

// Walking on while the others stand frozen: once the monster looks, the player is caught, the
// popup names them, and the end panel opens as lost with half the reward and the interstitial.
TEST_F(TurnOverEnd, CaughtMovingWhileTheOthersAreFrozenLoses) {
    PlayIntroduction();
    SQ_GameManager& d = Director();
    Walk(ExitAt() - Me()->transform().position());
    ASSERT_TRUE(RunUntil([&] { return d.turnOverTimeReached; }, 9.0f));
    Run(0.5f);
    EXPECT_FALSE(TurnOverRule::Current()->PlayerCaught()) << "a moment to stop before the monster looks";
    ASSERT_TRUE(RunUntil([&] { return TurnOverRule::Current()->PlayerCaught(); }, 1.0f));
    EXPECT_FALSE(Shown("LevelUI/MobileInputs")) << "a caught player has no controls";
    ASSERT_TRUE(RunUntil([&] { return Shown("LevelUI/DiscoveredPanel"); }, 10.0f)) << "the monster came for the player";
    EXPECT_EQ(TextOf("LevelUI/DiscoveredPanel/DiscoveredText"), "YOU\nDiscovered");
    ASSERT_TRUE(RunUntil([&] { return EndPanelSays("You Were Found"); }, 2.0f));
    EXPECT_EQ(TextOf("LevelUI/GameEndScreen/Window/CoinsBar/CoinsTxt"), "40");
    EXPECT_EQ(TextOf("LevelUI/GameEndScreen/Window/CoinsBar/CoinsNote"), "half of 80");
    EXPECT_TRUE(Shown("LevelUI/GameEndScreen/Window/EndReason"));
    EXPECT_EQ(TextOf("LevelUI/GameEndScreen/Window/EndReason").rfind("The monster turned round and saw you move.\n", 0), 0u);
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_1":"Fail"}})"));
    EXPECT_EQ(LogCount("Ads: ShowInterstitial GamePlay_GameEnd"), 1u);
    ASSERT_NE(Row("YOU"), nullptr);
    EXPECT_TRUE(Row("YOU")->CaughtStatus);
    // Retry pays half the reward and plays the level again.
    Tap("LevelUI/GameEndScreen/Window/Retry");
    EXPECT_EQ(GameData::Instance().Coins, 140);
    Run(0.1f);
    EXPECT_FALSE(Screen().levelCompleted) << "a fresh level";
}

// Frozen into the prop with the freeze control, the player stands the whole freeze out; the
// control brings them back to life and they walk on.
TEST_F(TurnOverEnd, FrozenIntoTheirPropThePlayerIsSafeAndWalksOnAfterwards) {
    PlayIntroduction();
    SQ_GameManager& d = Director();
    Walk(ExitAt() - Me()->transform().position());
    ASSERT_TRUE(RunUntil([&] { return d.m_TurnOverFill->fillAmount() > 0.85f; }, 9.0f));
    Tap("LevelUI/MobileInputs/Freeze");
    EXPECT_TRUE(IAmAProp());
    EXPECT_EQ(TextOf("LevelUI/MobileInputs/Freeze/Label"), "MOVE");
    const engine::Vector3 at = Me()->transform().position();
    ASSERT_TRUE(RunUntil([&] { return d.turnOverTimeReached; }, 3.0f));
    ASSERT_TRUE(RunUntil([&] { return !d.turnOverTimeReached; }, 6.0f));
    EXPECT_FALSE(TurnOverRule::Current()->PlayerCaught());
    EXPECT_LT(glm::length(Me()->transform().position() - at), 0.01f) << "a prop does not walk, stick or no stick";
    Tap("LevelUI/MobileInputs/Freeze");
    EXPECT_FALSE(IAmAProp());
    EXPECT_EQ(TextOf("LevelUI/MobileInputs/Freeze/Label"), "FREEZE");
    Run(1.0f);
    EXPECT_GT(glm::length(Me()->transform().position() - at), 0.8f);
    EXPECT_FALSE(Screen().levelCompleted);
}

// Standing still in one's body through a freeze is not moving: the monster lets it pass.
TEST_F(TurnOverEnd, StandingStillThroughAFreezeIsNotCaught) {
    PlayIntroduction();
    SQ_GameManager& d = Director();
    ASSERT_TRUE(RunUntil([&] { return d.turnOverTimeReached; }, 9.0f));
    ASSERT_TRUE(RunUntil([&] { return !d.turnOverTimeReached; }, 6.0f));
    EXPECT_FALSE(TurnOverRule::Current()->PlayerCaught());
    EXPECT_FALSE(Screen().levelCompleted);
}

// Reaching the exit before the countdown ends wins; the claim pays the level's reward, completes
// and advances the level and leads back to the main menu.
TEST_F(TurnOverEnd, ReachingTheExitWinsAndTheClaimPaysAndLeadsOn) {
    SpawnBeforeTheExit(2.0f);
    PlayIntroduction();
    Walk(ExitAt() - Me()->transform().position());
    ASSERT_TRUE(RunUntil([&] { return Screen().levelCompleted; }, 3.0f));
    StandStill();
    EXPECT_TRUE(EndPanelSays("Round Won"));
    EXPECT_EQ(TextOf("LevelUI/GameEndScreen/Window/CoinsBar/CoinsTxt"), "80");
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_1":"Complete"}})"));
    EXPECT_FALSE(Row("YOU")->CaughtStatus);
    // Under the gauges the panel says how it went: the time to spare, and how the others fared.
    EXPECT_TRUE(Shown("LevelUI/GameEndScreen/Window/EndReason"));
    const std::string why = TextOf("LevelUI/GameEndScreen/Window/EndReason");
    EXPECT_EQ(why.rfind("You reached the exit with ", 0), 0u) << why;
    EXPECT_NE(why.find(" s to spare.\nThe monster caught "), std::string::npos) << why;
    EXPECT_NE(why.find(" of the 5 others"), std::string::npos) << why;
    Run(4.0f);  // the reward gauges
    Tap("LevelUI/GameEndScreen/Window/Claim");
    EXPECT_EQ(GameData::Instance().Coins, 180);
    EXPECT_EQ(GameData::Instance().GetMode(GameModes::Kitchen)->SelectedLevel, 2);
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 1.0f));
}

// Once the countdown is over the exit no longer lets anyone out: the monster hunts every hider that
// walks about in its body, and at last the player whatever it does.
TEST_F(TurnOverEnd, AfterTheCountdownTheMonsterHuntsEveryoneDown) {
    SpawnBeforeTheExit(3.0f, 1.0f);
    PlayIntroduction();
    // Frozen, the player is passed over while AI hiders are left.
    Tap("LevelUI/MobileInputs/Freeze");
    ASSERT_TRUE(RunUntil([&] { return TurnOverRule::Current()->Hunting(); }, 2.0f));
    EXPECT_EQ(TextOf("LevelUI/TimerObject/TimerText"), "00:00");
    EXPECT_TRUE(Shown("LevelUI/WaitPanel"));
    EXPECT_EQ(TextOf("LevelUI/WaitPanel/Counter321"), "Hunt Begins");
    ASSERT_TRUE(RunUntil([&] { return Screen().levelCompleted; }, 240.0f)) << "the hunt never ended";
    EXPECT_TRUE(EndPanelSays("You Were Found"));
    EXPECT_EQ(TextOf("LevelUI/GameEndScreen/Window/EndReason").rfind("Time ran out before you reached the exit", 0), 0u);
    for (const auto& r : Director().AllPlayers) EXPECT_TRUE(r->CaughtStatus) << r->PID;
    EXPECT_TRUE(AIHiders().empty()) << "the caught AI hiders are gone";
}

TEST_F(TurnOverEnd, TheExitAfterTheCountdownDoesNotWin) {
    SpawnBeforeTheExit(2.0f, 0.5f);
    PlayIntroduction();
    Run(0.6f);
    ASSERT_TRUE(TurnOverRule::Current()->Hunting());
    Walk(ExitAt() - Me()->transform().position());
    Run(2.5f);
    EXPECT_FALSE(EndPanelSays("Round Won"));
}
