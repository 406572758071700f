/*
 * Plays a level to its end through the level interface and checks what the closing panel shows,
 * pays, saves and logs. Each test sets its inputs on the fixture or in GameData, loads a level,
 * opens the panel with LevelEndPopup or a granted skip, or calls another way out of the level,
 * then reads the result from widgets, the log, the sounds and PlayerPrefs. Inputs must be set
 * before LoadLevel, because the scene is built from them. Saved values are compared apart from
 * those in memory, so a change that was made but not saved is caught.
 */
#include "tests/game/AdsRig.h"
#include "engine/device/Device.h"
#include "engine/json/JsonRecord.h"
#include "game/level/PlayerUIStats.h"
#include "tests/game/level_ui/LevelUITest.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class LevelUIEnd : public LevelUITest {
protected:
    static constexpr const char* kRows = "GameEndScreen/Window/Board/BoardRows";

    // The rows come in child order, which the board test relies on to match them to players. The
    // pointers belong to the loaded scene, so they are fetched again after each LoadLevel.
    std::vector<GameObject*> Rows() {
        std::vector<GameObject*> out;
        for (engine::Transform* t : Object(kRows)->transform().Children()) out.push_back(&t->gameObject());
        return out;
    }
    // What is on disk for the progression, read back as a fresh process would.
    GameData StoredGame() {
        // Parsing goes into a separate GameData and not into GameData::Instance(), so a value that
        // was changed in memory but not written shows up as a difference. A parse error fails the
        // test.
        GameData g;
        EXPECT_TRUE(engine::JsonRecord::Read(PlayerPrefs::GetString("GameData_PrefsKey"), g).Errors.empty());
        return g;
    }
    std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST_F(LevelUIEnd, WonPanelTitleSoundControlsCoinsAndCompleteEvent) {
    LoadLevel();
    UI().LevelEndPopup(true);
    EXPECT_TRUE(UI().levelCompleted);
    EXPECT_TRUE(Shown("GameEndScreen"));
    EXPECT_EQ(TextOf("GameEndScreen/Window/LevelStatusText"), "Round Won");
    // 50 is the fixture's default coinsReward, shown whole on a win.
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsTxt"), "50");
    EXPECT_TRUE(Shown("GameEndScreen/Window/Claim"));
    EXPECT_TRUE(Shown("GameEndScreen/Window/Get2xBtn"));
    EXPECT_FALSE(Shown("GameEndScreen/Window/Retry"));
    // The list holds every one-shot since the test began, so equality also proves that no other
    // sound was asked for.
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"LevelComplete"}));
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_1":"Complete"}})"));
    // SetUp wiped the preferences, so this first opening takes the count from nothing to 1.
    EXPECT_EQ(PlayerPrefs::GetInt("Gamelaunchid"), 1);
}

// The lost panel shows what retry pays, half the reward rounded down, and retry saves it at once.
TEST_F(LevelUIEnd, LostPanelShowsHalfTheRewardAndRetryPaysAndSavesIt) {
    // Set before LoadLevel because BuildLevel copies it into the level it creates. The odd number
    // makes the rounding visible: 25 / 2 gives 12, not 13.
    coinsReward = 25;
    GameData::Instance().Coins = 100;
    LoadLevel();
    UI().LevelEndPopup(false);
    EXPECT_EQ(TextOf("GameEndScreen/Window/LevelStatusText"), "You Were Found");
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsTxt"), "12");
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsNote"), "half of 25,\nrounded down");
    EXPECT_FALSE(Shown("GameEndScreen/Window/Claim"));
    EXPECT_FALSE(Shown("GameEndScreen/Window/Get2xBtn"));
    EXPECT_TRUE(Shown("GameEndScreen/Window/Retry"));
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"LevelFail"}));
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_1":"Fail"}})"));
    EXPECT_EQ(LogCount("Ads: ShowInterstitial GamePlay_GameEnd"), 1u);
    // A won panel would have brought up its reward gauges within this time, so their absence
    // afterwards means something.
    Run(3.0f);
    EXPECT_FALSE(Shown("GameEndScreen/Window/Rewards/EnvRewardPanel"));  // no reward sequence
    EXPECT_FALSE(Shown("GameEndScreen/Window/Rewards/MonsterRewardPanel"));

    // Taken before the tap so that the old interface can still be asked about after the scene
    // change; the Ref tests false once its object is gone.
    engine::Ref<UIManager> before(&UI());
    Tap("GameEndScreen/Window/Retry");
    // 100 held before plus the 12 shown on the panel. Memory and storage are both checked before
    // the new scene is looked at.
    EXPECT_EQ(GameData::Instance().Coins, 112);
    EXPECT_EQ(StoredGame().Coins, 112);
    EXPECT_TRUE(Logged("Ads: ShowInterstitial GamePlay_Restart"));
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_1":"Restart"}})"));
    // Tap ends with the frame of the release; one more frame is run for the requested scene change
    // to take effect.
    engine.Frame(kFrame);
    EXPECT_EQ(ActiveScene(), "Kitchen");
    EXPECT_FALSE(before);  // the level scene was loaded again: a new interface
    EXPECT_NE(UIManager::Instance(), nullptr);
    EXPECT_FALSE(UI().levelCompleted);
}

// Why the level ended stays readable: in the right-hand column's lower card, on a loss and on a win
// alike; the reward gauges come up over the whole of it while they fill and leave it clear again.
TEST_F(LevelUIEnd, TheEndReasonIsNotCoveredByTheGaugesNorTheBoard) {
    // A path without a Widget yields an empty rectangle instead of a crash. The path itself must
    // exist, since the object is used directly.
    const auto rect = [&](const std::string& path) {
        auto* w = Object(path)->GetComponent<engine::Widget>();
        return w ? w->ScreenRect() : engine::Rect();
    };
    // Each pass loads the level again, so the lost panel starts from a fresh interface and not
    // from the won one.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        LoadLevel();
        if (!won)
            UI().ExplainCatch("The monster looked at the sink: a Book does not belong there.\nIt expects Glass, "
                              "Bottle, Apple, Knife, Trash Bag, Teapot, Pot or Pan.\nA Book belongs on the shelves.");
        UI().LevelEndPopup(won);
        Run(1.0f);
        ASSERT_TRUE(Shown("GameEndScreen/Window/EndReason"));
        // Measured once while the gauges may be up and used again after they have gone, so the
        // later checks assume the card does not move in between.
        const engine::Rect reason = rect("GameEndScreen/Window/EndReason");
        bool gauges = false;
        for (const char* panel : {"GameEndScreen/Window/Rewards/EnvRewardPanel", "GameEndScreen/Window/Rewards/MonsterRewardPanel"})
            if (Shown(panel)) {
                // A gauge may hide the reason only as a whole. Both opposite corners inside the
                // card mean that the full rectangle is inside; one corner outside would leave the
                // text half covered.
                gauges = true;
                const engine::Rect card = rect(panel);
                EXPECT_TRUE(card.Contains(reason.min()) && card.Contains(reason.max())) << panel << " covers it in part";
            }
        // The gauges must have been seen on the win and must not appear on the loss. Without this
        // check the loop above would pass when no gauge ever came up.
        EXPECT_EQ(gauges, won);

        Run(9.0f);  // the gauges have filled and gone
        for (const char* panel : {"GameEndScreen/Window/Rewards/EnvRewardPanel", "GameEndScreen/Window/Rewards/MonsterRewardPanel"})
            EXPECT_FALSE(Shown(panel)) << panel;
        ASSERT_TRUE(Shown("GameEndScreen/Window/EndReason"));
        const engine::Rect window = rect("GameEndScreen/Window");
        EXPECT_TRUE(window.Contains(reason.min()) && window.Contains(reason.max()));
        // Nor is it drawn under what comes after it in the window.
        bool after = false;
        // Later siblings are drawn over earlier ones, so only those after EndReason can cover it.
        // The walk looks at each sibling's own Image and not at its children, which is why the
        // rows and the controls are checked separately below.
        for (engine::Transform* t : Object("GameEndScreen/Window")->transform().Children()) {
            GameObject& sibling = t->gameObject();
            if (&sibling == Object("GameEndScreen/Window/EndReason")) {
                after = true;
            } else if (after && sibling.activeInHierarchy()) {
                if (auto* drawn = sibling.GetComponent<engine::Image>()) {
                    EXPECT_FALSE(reason.Overlaps(drawn->ScreenRect())) << sibling.name << " is drawn over it";
                }
            }
        }
        for (GameObject* row : Rows())
            if (row->activeInHierarchy()) {
                EXPECT_FALSE(reason.Overlaps(row->GetComponent<engine::Widget>()->ScreenRect())) << row->name;
            }
        // A win and a loss show different controls, so only the visible ones are compared.
        for (const char* control : {"GameEndScreen/Window/Claim", "GameEndScreen/Window/Get2xBtn",
                                    "GameEndScreen/Window/Retry", "GameEndScreen/Window/CoinsBar"})
            if (Shown(control)) {
                EXPECT_FALSE(reason.Overlaps(rect(control))) << control;
            }
    }
}

// Each claim sits with the reward it pays: the coins' claim and double-coins in the card with the coins
// figure, a gauge's claim and decline in that gauge's card; none of them inside another reward's card.
TEST_F(LevelUIEnd, EachClaimSitsInTheCardOfItsReward) {
    const auto rect = [&](const std::string& path) {
        auto* w = Object(path)->GetComponent<engine::Widget>();
        return w ? w->ScreenRect() : engine::Rect();
    };
    // Two opposite corners are enough to prove that an upright rectangle lies within another.
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return outer.Contains(inner.min()) && outer.Contains(inner.max());
    };
    GameData::Instance().EnvUnlockPercentage = 50.0f;  // this win fills the gauge: its choice waits
    LoadLevel();
    UI().LevelEndPopup(true);
    // Long enough for the gauge to fill and offer its claim and decline, which the next assertion
    // makes sure of before anything is measured.
    Run(2.5f);
    const std::string env = "GameEndScreen/Window/Rewards/EnvRewardPanel";
    ASSERT_TRUE(Shown(env + "/EnvActionButtons"));
    const engine::Rect coins = rect("GameEndScreen/Window/CoinsBar");
    for (const char* control : {"GameEndScreen/Window/Claim", "GameEndScreen/Window/Get2xBtn"}) {
        EXPECT_TRUE(inside(rect(control), coins)) << control;
        EXPECT_FALSE(rect(control).Overlaps(rect(env))) << control;
    }
    for (const char* control : {"/EnvActionButtons/EnvClaim", "/EnvActionButtons/EnvDecline"}) {
        EXPECT_TRUE(inside(rect(env + control), rect(env))) << control;
        EXPECT_FALSE(rect(env + control).Overlaps(coins)) << control;
    }
    // The lost panel has only Retry, which pays coins as well and so belongs in the coins card.
    LoadLevel();
    UI().LevelEndPopup(false);
    Run(0.5f);
    EXPECT_TRUE(inside(rect("GameEndScreen/Window/Retry"), rect("GameEndScreen/Window/CoinsBar")));
}

// The second call asks for the opposite result. Had it got through, the title would read "Round
// Won", the board would hold 6 rows instead of 3 and the launch count would be 2.
TEST_F(LevelUIEnd, OnlyTheFirstEndOfALevelReachesTheScreen) {
    LoadLevel();
    UI().LevelEndPopup(false);
    UI().LevelEndPopup(true);
    Run(0.5f);
    EXPECT_EQ(TextOf("GameEndScreen/Window/LevelStatusText"), "You Were Found");
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetInt("Gamelaunchid"), 1);
    // The level object asks the same way.
    GamePlayHandler::Instance()->CurrentLevel->LevelCompleted(true);
    EXPECT_EQ(TextOf("GameEndScreen/Window/LevelStatusText"), "You Were Found");
}

// The default board is YOU and Ann not caught and Bob caught, in that order, so the first and
// third rows carry the victory look and the second the losing one.
TEST_F(LevelUIEnd, ResultBoardRowsMarkThePlayerAndTheCaught) {
    LoadLevel();
    UI().LevelEndPopup(true);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    struct Expect {
        std::string pid;
        engine::Color tint;
        std::string emoji;
    };
    const UIManager& ui = UI();
    const Expect expected[] = {{"YOU", ui.VictorySprite, "FaceHappy"}, {"Bob", ui.LoseSprite, "FaceSad"},
                               {"Ann", ui.VictorySprite, "FaceHappy"}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        auto* stats = rows[i]->GetComponent<PlayerUIStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->PID->text, expected[i].pid);
        EXPECT_EQ(stats->Emoji->sprite, expected[i].emoji);
        auto* background = rows[i]->GetComponent<engine::Image>();
        EXPECT_EQ(background->color, expected[i].tint);
        // The player is told by position: YOU is the first entry of the board, and that row alone
        // gets the outline, the shadow, its own background sprite and the slightly larger scale.
        const bool you = i == 0;
        EXPECT_EQ(stats->PID->outline, you);
        EXPECT_EQ(stats->PID->shadow, you);
        EXPECT_EQ(background->sprite, you ? ui.PlayerEmojiColor : "Square");
        EXPECT_FLOAT_EQ(rows[i]->transform().localScale().x, you ? 1.02f : 1.0f);
        EXPECT_FLOAT_EQ(rows[i]->transform().localScale().z, you ? 1.02f : 1.0f);
        if (you) {
            EXPECT_EQ(stats->PID->color, engine::Color(1, 1, 1, 1));
        }
        // A column inside the board, each row under the one before.
        if (i > 0) {
            // Screen y grows upwards here, so a row lies under the previous one when its top is
            // below that one's bottom.
            EXPECT_LT(background->ScreenRect().yMax(), rows[i - 1]->GetComponent<engine::Image>()->ScreenRect().yMin());
        }
        EXPECT_TRUE(Object("GameEndScreen/Window/Board")->GetComponent<engine::Image>()->ScreenRect().Contains(
            background->ScreenRect().center()));
    }
}

// A skip granted after the level has ended opens the panel again, with a second board.
TEST_F(LevelUIEnd, SkipRewardOpensTheWonPanelAndAppendsABoardEachTime) {
    // The rig must be running before the skip button is tapped, since the skip is granted only
    // through a watched rewarded ad.
    AdsRig::Start(engine);
    LoadLevel();
    Tap("SkipBtn");
    ASSERT_TRUE(AdsRig::Watch(engine));
    EXPECT_TRUE(Logged("Ads: ShowRewarded GamePlay_SkipLevel"));
    EXPECT_TRUE(RunUntil([this] { return Shown("GameEndScreen"); }, 0.1f));
    EXPECT_TRUE(UI().levelCompleted);
    EXPECT_EQ(TextOf("GameEndScreen/Window/LevelStatusText"), "Round Won");
    EXPECT_EQ(Rows().size(), 3u);
    // The first ad has been used up, so the test waits up to five seconds for another to be ready
    // before it asks for the second skip.
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return AdsManager::HasRewarded(); }, 5.0f));
    UI().SkipLevel();
    ASSERT_TRUE(AdsRig::Watch(engine));
    Run(0.1f);
    // Rows are added and not replaced: 3 from the first opening and 3 from the second. The launch
    // count goes up with each opening too, from 1 to 2.
    EXPECT_EQ(Rows().size(), 6u);
    EXPECT_EQ(PlayerPrefs::GetInt("Gamelaunchid"), 2);
}

TEST_F(LevelUIEnd, GamelaunchidCountsEveryOpeningWonOrLost) {
    // Starting from 7 shows that the stored count is continued: one win and one loss make it 9.
    PlayerPrefs::SetInt("Gamelaunchid", 7);
    for (bool won : {true, false}) {
        LoadLevel();
        UI().LevelEndPopup(won);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Gamelaunchid"), 9);
}

// The first win of an installation asks for a rating instead of an interstitial; once a claimed
// win has counted "rateUs", wins show the interstitial.
TEST_F(LevelUIEnd, FirstWinOpensTheRatingPromptLaterWinsTheInterstitial) {
    LoadLevel();
    UI().LevelEndPopup(true);
    EXPECT_EQ(LogCount("ShowFakeRatingPanel requested"), 1u);
    EXPECT_EQ(LogCount("Ads: ShowInterstitial GamePlay_GameEnd"), 0u);
    // The claim, not the opening of the panel, raises "rateUs", so the second win only behaves
    // differently after this tap.
    Tap("GameEndScreen/Window/Claim");
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 1);
    engine.Frame(kFrame);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    // Empties the log so that the counts below cover the second win alone; otherwise the prompt
    // from the first would still be counted.
    log->Clear();

    LoadLevel();
    UI().LevelEndPopup(true);
    EXPECT_EQ(LogCount("ShowFakeRatingPanel requested"), 0u);
    EXPECT_EQ(LogCount("Ads: ShowInterstitial GamePlay_GameEnd"), 1u);
}

// CoinsReward 25: the panel shows 25, the double-coins reward pays 25 and shows 50, the claim pays 25.
TEST_F(LevelUIEnd, DoubleCoinsThenClaimPaysTheRewardTwice) {
    AdsRig::Start(engine);
    coinsReward = 25;
    GameData::Instance().Coins = 10;
    LoadLevel();
    UI().LevelEndPopup(true);
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsTxt"), "25");
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsNote"), "");

    Tap("GameEndScreen/Window/Get2xBtn");
    EXPECT_TRUE(Logged("Ads: ShowRewarded GamePlay_DoubleCoins"));
    ASSERT_TRUE(AdsRig::Watch(engine));
    // The reward reaches the panel some frames after the ad is watched, so the button is polled
    // until it disappears.
    ASSERT_TRUE(RunUntil([this] { return !Shown("GameEndScreen/Window/Get2xBtn"); }, 0.1f));
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsTxt"), "50");
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsNote"), "doubled");
    // The doubled part is paid and saved at once: 10 + 25 = 35. Claim then adds the plain 25, not
    // the 50 on display, which makes 60 in all.
    EXPECT_EQ(GameData::Instance().Coins, 35);
    EXPECT_EQ(StoredGame().Coins, 35);

    Tap("GameEndScreen/Window/Claim");
    EXPECT_EQ(GameData::Instance().Coins, 60);
    EXPECT_EQ(StoredGame().Coins, 60);
    // The claim moved the selection from level 1 to level 2 and marked level 1, held at index 0,
    // as completed.
    EXPECT_EQ(StoredGame().ActiveMode()->SelectedLevel, 2);
    EXPECT_TRUE(StoredGame().GetMode(GameModes::Kitchen)->Levels[0].IsCompleted);
    EXPECT_EQ(OneShots().back(), "CoinsCollect");
    engine.Frame(kFrame);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Once double coins has paid and gone, Claim stands in the middle of the coins card, not beside the
// gap it left; a skip granted after that opens the panel again with both, side by side.
TEST_F(LevelUIEnd, AfterDoubleCoinsTheClaimTakesTheMiddleOfItsCard) {
    const auto rect = [&](const std::string& path) { return Object(path)->GetComponent<engine::Widget>()->ScreenRect(); };
    AdsRig::Start(engine);
    LoadLevel();
    UI().LevelEndPopup(true);
    const std::string claim = "GameEndScreen/Window/Claim", twice = "GameEndScreen/Window/Get2xBtn";
    EXPECT_FALSE(rect(claim).Overlaps(rect(twice)));
    Tap(twice);
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(RunUntil([&] { return !Shown(twice); }, 0.1f));
    // Kept from before the panel opens again, as the reference for both positions: Claim is
    // centred on it while alone and lies to its right once Get2xBtn is back.
    const float card = rect("GameEndScreen/Window/CoinsBar").center().x;
    EXPECT_NEAR(rect(claim).center().x, card, 1.0f);
    // The widget and its picture are measured separately, because moving one does not prove that
    // the other followed.
    EXPECT_NEAR(Object(claim)->GetComponent<engine::Image>()->ScreenRect().center().x, card, 1.0f) << "its picture";

    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return AdsManager::HasRewarded(); }, 5.0f));
    UI().SkipLevel();
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(RunUntil([&] { return Shown(twice); }, 0.1f));
    EXPECT_FALSE(rect(claim).Overlaps(rect(twice)));
    EXPECT_GT(rect(claim).center().x, card);
}

// With no connection no rewarded ad is shown: nothing is paid and the control stays.
TEST_F(LevelUIEnd, RewardNeverGrantedChangesNothing) {
    coinsReward = 25;
    LoadLevel();
    UI().LevelEndPopup(true);
    // Going offline after the panel has opened leaves the button in place, so the tap itself goes
    // through and only the ad is withheld.
    engine::Device::SetOffline(true);
    Tap("GameEndScreen/Window/Get2xBtn");
    Run(1.0f);
    engine::Device::SetOffline(false);
    EXPECT_TRUE(Shown("GameEndScreen/Window/Get2xBtn"));
    EXPECT_EQ(TextOf("GameEndScreen/Window/CoinsBar/CoinsTxt"), "25");
    EXPECT_EQ(GameData::Instance().Coins, 0);
}

// A reward that arrives after its scene has gone pays nothing into the next scene's screen.
TEST_F(LevelUIEnd, RewardArrivingAfterTheSceneIsGoneIsDropped) {
    LoadLevel();
    UI().LevelEndPopup(true);
    // Asks for the reward directly and leaves the scene before any frame has run, so whatever
    // arrives does so in the next scene.
    UI().DoubleCoinsReward();
    // Index 1 is MainMenu in the fixture's build list. The scene builder adds nothing to it, hence
    // no UIManager afterwards.
    engine.LoadSceneNow(1);
    Run(0.1f);
    EXPECT_EQ(GameData::Instance().Coins, 0);
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

// LoadNextLevel moves Kitchen from level 1 to 2 without paying coins or marking level 1 completed,
// unlike a claim. ResetGame then sends only the selected mode back to level 1: Lawn drops from 7
// to 1 while Kitchen keeps its 2.
TEST_F(LevelUIEnd, NextLevelAndResetMoveTheSelectionSaveAndChangeScene) {
    LoadLevel();
    UI().LoadNextLevel();
    EXPECT_TRUE(Logged("Ads: HideMREC"));
    EXPECT_EQ(StoredGame().ActiveMode()->SelectedLevel, 2);
    EXPECT_EQ(StoredGame().Coins, 0);
    EXPECT_FALSE(StoredGame().ActiveMode()->Levels[0].IsCompleted);
    engine.Frame(kFrame);
    EXPECT_EQ(ActiveScene(), "Kitchen");

    GameData::Instance().SelectedMode = GameModes::Lawn;
    GameData::Instance().ActiveMode()->SelectedLevel = 7;
    LoadLevel();
    EXPECT_EQ(ActiveScene(), "Lawn");
    // Time is stopped first to show that ResetGame starts it again; a scale of 0 would otherwise
    // last into the next scene.
    engine::Time::SetTimeScale(0.0f);
    UI().ResetGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(StoredGame().GetMode(GameModes::Lawn)->SelectedLevel, 1);
    EXPECT_EQ(StoredGame().GetMode(GameModes::Kitchen)->SelectedLevel, 2);
    engine.Frame(kFrame);
    EXPECT_EQ(ActiveScene(), "Kitchen");
}

// Claiming moves the selection one level on; after an even level the other environment is next,
// and the last level wraps to the first.
TEST_F(LevelUIEnd, ClaimAdvancesTheLevelAndAlternatesTheModeAfterEvenLevels) {
    struct Case {
        GameModes mode;
        int level;
        GameModes nextMode;
        int nextLevel;  // of the mode that was played
    };
    // Level 2 of Kitchen is even, so Lawn comes next while Kitchen's own selection moves to 3.
    // Level 3 is odd and stays in Kitchen. Level 10 is both even and last, so the mode changes and
    // the selection returns to 1.
    const Case cases[] = {{GameModes::Kitchen, 1, GameModes::Kitchen, 2}, {GameModes::Kitchen, 2, GameModes::Lawn, 3},
                          {GameModes::Kitchen, 3, GameModes::Kitchen, 4}, {GameModes::Lawn, 4, GameModes::Kitchen, 5},
                          {GameModes::Lawn, 9, GameModes::Lawn, 10},      {GameModes::Kitchen, 10, GameModes::Lawn, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " level " + std::to_string(c.level));
        // The record in memory and the stored one are both dropped before Instance is asked for
        // again, so that no case starts from the progress of the one before.
        GameData::ResetForTests();
        PlayerPrefs::DeleteKey("GameData_PrefsKey");
        GameData& data = GameData::Instance();
        data.SelectedMode = c.mode;
        data.ActiveMode()->SelectedLevel = c.level;
        // Remembered because a claim may switch to the other mode but must not move that mode's
        // own level.
        const int otherLevel = data.GetMode(c.mode == GameModes::Kitchen ? GameModes::Lawn : GameModes::Kitchen)->SelectedLevel;
        LoadLevel();
        UI().LevelEndPopup(true);
        Tap("GameEndScreen/Window/Claim");
        engine.Frame(kFrame);
        EXPECT_EQ(ActiveScene(), "MainMenu");
        GameData stored = StoredGame();
        EXPECT_EQ(stored.SelectedMode, c.nextMode);
        EXPECT_EQ(stored.GetMode(c.mode)->SelectedLevel, c.nextLevel);
        EXPECT_EQ(stored.GetMode(c.mode == GameModes::Kitchen ? GameModes::Lawn : GameModes::Kitchen)->SelectedLevel,
                  otherLevel);
        // Levels count from 1 and the vector from 0, hence the minus one.
        EXPECT_TRUE(stored.GetMode(c.mode)->Levels[static_cast<size_t>(c.level - 1)].IsCompleted);
    }
}

}  // namespace
