/*
 * These tests load a level and drive its UI manager frame by frame, checking panels, texts, fills,
 * sounds and log lines as they change. Values that the level reads while loading, such as the
 * selected levels, the selected monster and the extra scene set-up, have to be in place before
 * LoadLevel. After that a test calls the UI or the director, or taps a control, lets frames run
 * and compares the result. Game time is shared by the countdown, the pause and the popups, so a
 * time scale of 0 holds the countdown still. The two small components only observe: one journals
 * the order of events, the other tells when an awaited routine has returned.
 */
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/data/Monsters.h"
#include "game/level/PlayerManager.h"
#include "tests/game/level_ui/LevelUITest.h"

using engine::GameObject;

namespace {

// Writes down the moment its object comes on, or (on a monster) the moment it is created.
class Marker : public engine::Component {
public:
    // Stays null until the test assigns it; an enable that comes earlier is not recorded.
    std::vector<std::string>* journal = nullptr;
    std::string what;
    void OnEnable() override {
        if (journal) journal->push_back(what);
    }
};

// Runs the 3-2-1 countdown to its end, as the director does in the monster role.
class CountdownCaller : public engine::Component {
public:
    bool finished = false;
    // The flag is set after the awaited countdown returns, so it proves that the waiting routine
    // was resumed and not merely that the panel closed.
    engine::Routine Run(int count) {
        co_await UIManager::Instance()->WaitForAIToHide(count);
        finished = true;
    }
};

using LevelUIPlay = LevelUITest;

TEST_F(LevelUIPlay, SceneStartShowsBannerHidesPlayPanelsAndReportsStart) {
    LoadLevel();
    for (const char* panel : {"FindingPlayers", "TimerObject", "RecObject", "HideBtn", "RestartBtn", "MobileInputs"})
        EXPECT_FALSE(Shown(panel)) << panel;
    EXPECT_TRUE(Logged("Ads: ShowBanner"));
    // The count of exactly one also fails when the start of the level is reported twice.
    EXPECT_EQ(LogCount(R"(Analytics: GameData {"Progression":{"Lvl_1":"Start"}})"), 1u);
    // Loading alone does not start the countdown: it stands at its full 30 seconds until
    // TimerUI(true) is called.
    EXPECT_FALSE(UI().isTimerRunning);
    EXPECT_FLOAT_EQ(UI().countdownTime, 30.0f);
    EXPECT_FALSE(UI().levelCompleted);
}

// The level number over both modes: Kitchen 3 and Lawn 2 is the player's fourth level.
TEST_F(LevelUIPlay, ProgressionEventCountsLevelsOfBothModes) {
    // The expected number is the sum of both selections less one: 3 + 2 - 1 = 4. Both are set
    // before the load because the event is reported during it.
    GameData::Instance().GetMode(GameModes::Kitchen)->SelectedLevel = 3;
    GameData::Instance().GetMode(GameModes::Lawn)->SelectedLevel = 2;
    LoadLevel();
    EXPECT_TRUE(Logged(R"(Analytics: GameData {"Progression":{"Lvl_4":"Start"}})"));
}

// The hide countdown ends the hiding phase: on its last frame the joystick lets go, the player
// turns into its prop and the monster comes in, in that order.
TEST_F(LevelUIPlay, HideCountdownRunsFrom0029To0000ThenHandsOverInOrder) {
    std::vector<std::string> journal;
    // Assigned before LoadLevel so that the player, its prop and the monster templates are in the
    // scene when the level starts. The lambdas hold the journal by reference, which works because
    // it lives until the end of the test body.
    extraSetUp = [&journal](engine::Scene& scene, GamePlayHandler& director) {
        GameObject* player = GameObject::Create("Player", &scene);
        GameObject* body = GameObject::Create("Body", &scene);
        body->transform().SetParent(&player->transform());
        GameObject* shape = GameObject::Create("AppleShape", &scene);
        shape->transform().SetParent(&player->transform());
        // Switched off before the marker is added, so the marker's first enable is the moment the
        // player turns into the prop, with journal and text already assigned.
        shape->SetActive(false);
        auto* marker = shape->AddComponent<Marker>();
        marker->journal = &journal;
        marker->what = "prop";
        auto* pm = player->AddComponent<PlayerManager>();
        pm->PlayerModel = body;
        // The list is indexed by the enum value, so it needs a slot for each prop. Only the Apple
        // slot is filled, which is why PropType must be Apple too.
        pm->PropsList.assign(AllPropsCount, nullptr);
        pm->PropsList[static_cast<size_t>(AllProps::Apple)] = shape;
        pm->PropType = AllProps::Apple;
        director.SelectedCharacters = {player};
        // All monster slots share one template, so the journal entry does not depend on which
        // monster the level picks.
        director.MonsterTemplates.assign(MonsterCount, std::make_shared<engine::Template>(
                                                           "Monster", [&journal](GameObject& root) {
                                                               auto* m = root.AddComponent<Marker>();
                                                               m->journal = &journal;
                                                               m->what = "monster";
                                                           }));
    };
    LoadLevel();
    UI().joyStick->onRelease.AddListener([&journal] { journal.push_back("release"); });
    UI().TimerUI(true);
    UI().MobileUI(true);
    const double started = engine::Time::timeAsDouble();
    ASSERT_TRUE(Shown("TimerObject"));

    engine.Frame(kFrame);
    EXPECT_EQ(TextOf("TimerObject/TimerText"), "00:29");
    // One frame takes 30 s down to about 29.983 s. The label drops the fraction and reads 00:29,
    // while the fill keeps it: 29.983 / 30 is about 0.9994.
    EXPECT_NEAR(ImageAt("TimerObject/TimerFill")->fillAmount(), (30.0f - kFrame) / 30.0f, 1e-4f);

    std::string lastShown;
    // Stops at the first journal entry, so lastShown keeps the text from just before the frame
    // that ended the countdown. The 40 s limit ends the loop if the hand-over never comes.
    while (journal.empty() && engine::Time::time() < 40.0f) {
        lastShown = TextOf("TimerObject/TimerText");
        engine.Frame(kFrame);
    }
    EXPECT_EQ(lastShown, "00:00");  // the frame before the end already reads zero minutes and seconds
    EXPECT_EQ(TextOf("TimerObject/TimerText"), "00:00");
    EXPECT_FLOAT_EQ(ImageAt("TimerObject/TimerFill")->fillAmount(), 0.0f);
    // 30 s are 1800 frames of 1/60 s. Rounding in the summed steps may move the end by a frame,
    // hence the tolerance of one and a half.
    EXPECT_NEAR(engine::Time::timeAsDouble() - started, 30.0, 1.5 * kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"release", "prop", "monster"}));
    EXPECT_FALSE(UI().isTimerRunning);
    EXPECT_FLOAT_EQ(UI().countdownTime, 0.0f);
    // The monster's entry stops and hides the countdown and the controls.
    EXPECT_FALSE(Shown("TimerObject"));
    EXPECT_FALSE(Shown("MobileInputs"));
    EXPECT_TRUE(Shown("RecObject"));
}

// The hide countdown's last three seconds tick, once as each begins, and no sooner.
TEST_F(LevelUIPlay, HideCountdownTicksThroughItsLastThreeSeconds) {
    LoadLevel();
    UI().TimerUI(true);
    std::vector<float> tickedAt;
    // Starts at the present length so that sounds played before the countdown loop are not taken
    // for ticks.
    size_t heard = OneShots().size();
    while (UI().isTimerRunning && engine::Time::time() < 40.0f) {
        engine.Frame(kFrame);
        // Takes in just the sounds added by the last frame and notes the time left after it, which
        // ties each tick to the frame it came on.
        for (; heard < OneShots().size(); ++heard)
            if (OneShots()[heard] == "TimerWarning") tickedAt.push_back(UI().countdownTime);
    }
    ASSERT_EQ(tickedAt.size(), 3u);
    for (size_t i = 0; i < tickedAt.size(); ++i) {
        SCOPED_TRACE(i);
        // The ticks belong to 3, 2 and 1 seconds left. The window is 1.5 frames, or 0.025 s, wide:
        // the first tick must come with more than 2.975 and at most 3.0 seconds left, so a tick
        // one frame early or two frames late fails.
        const float second = 3.0f - static_cast<float>(i);
        EXPECT_LE(tickedAt[i], second);
        EXPECT_GT(tickedAt[i], second - 1.5f * kFrame);
    }
}

TEST_F(LevelUIPlay, PauseFreezesTheCountdownAndResumeGoesOnFromTheSameValue) {
    LoadLevel();
    UI().TimerUI(true);
    Run(1.0f);
    Tap("PauseBtn");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_TRUE(Logged("Ads: ShowInterstitial GamePlay_Pause"));
    // Read after the tap, since the countdown runs until the pause takes hold.
    const float frozen = UI().countdownTime;
    const std::string shown = TextOf("TimerObject/TimerText");
    Run(5.0f);
    EXPECT_FLOAT_EQ(UI().countdownTime, frozen);
    EXPECT_EQ(TextOf("TimerObject/TimerText"), shown);

    Tap("PausePanel/Window/Resume");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_FLOAT_EQ(UI().countdownTime, frozen);  // the frame of the tap began still paused
    Run(1.0f);
    // The tolerance covers the rounding of many small float steps. Time lost or caught up from the
    // 5 s pause would be far outside it.
    EXPECT_NEAR(UI().countdownTime, frozen - 1.0f, 1e-3f);
}

TEST_F(LevelUIPlay, HideControlOfTheDirectorStopsTheCountdown) {
    LoadLevel();
    UI().TimerUI(true);
    UI().HideButton(true);
    Run(2.0f);
    // The call goes to the director, not to the UI, so this checks that hiding the player reaches
    // both the countdown and its button.
    GamePlayHandler::Instance()->HidePlayer();
    EXPECT_FALSE(UI().isTimerRunning);
    EXPECT_FALSE(Shown("HideBtn"));
    const float left = UI().countdownTime;
    Run(1.0f);
    EXPECT_FLOAT_EQ(UI().countdownTime, left);
}

// 3, 2, 1 and "Hunt Begins" for a second each; from 0 only "Hunt Begins".
TEST_F(LevelUIPlay, WaitForAIToHideCountsDownOneSecondPerStep) {
    struct Case {
        int from;
        std::vector<std::string> shown;
    };
    // A negative count behaves like 0: no number is shown, only the final text. The level is
    // loaded anew for each case, so no panel state carries over.
    for (const Case& c : {Case{3, {"3", "2", "1", "Hunt Begins"}}, Case{0, {"Hunt Begins"}}, Case{-2, {"Hunt Begins"}}}) {
        SCOPED_TRACE(c.from);
        LoadLevel();
        auto* caller = GameObject::Create("Caller")->AddComponent<CountdownCaller>();
        caller->StartRoutine(caller->Run(c.from));
        std::vector<std::pair<std::string, int>> seen;  // text, frames it stayed
        int frames = 0;
        // The panel must be up as soon as the routine is started, or the loop never runs and the
        // size check fails. From 3 it takes about 240 frames, well under the limit of 600 that
        // stops an endless wait.
        while (Shown("WaitPanel") && frames < 600) {
            const std::string t = TextOf("WaitPanel/Counter321");
            // A new entry begins only when the text changes; otherwise the last entry's frame
            // count grows. This gives both the order of the texts and how long each stayed.
            if (seen.empty() || seen.back().first != t) seen.emplace_back(t, 0);
            ++seen.back().second;
            engine.Frame(kFrame);
            ++frames;
        }
        ASSERT_EQ(seen.size(), c.shown.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, c.shown[i]);
            EXPECT_NEAR(seen[i].second, 60, 1) << seen[i].first;
        }
        EXPECT_TRUE(caller->finished);
    }
}

TEST_F(LevelUIPlay, RolePanelOffersPropButtonsAndItsCloseControlRestoresTime) {
    // Chosen before the load; the panel must then show this monster's icon and report the same
    // index.
    MonsterData::Instance().SelectedMonster = 2;
    LoadLevel();
    UI().RoleSelection();
    std::vector<engine::Button*> buttons;
    for (AllProps p : {AllProps::IceCream, AllProps::Knife, AllProps::Pan, AllProps::Pot, AllProps::Sandwich,
                       AllProps::Teapot})
        buttons.push_back(UI().ChooseRoleBtns(p));
    engine::Time::SetTimeScale(0.0f);  // as the director does after asking for the buttons
    engine.Frame(kFrame);

    EXPECT_TRUE(Shown("ChooseRolePanel"));
    EXPECT_EQ(ImageAt("ChooseRolePanel/MonsterOption/MonsterIcon")->sprite, "Monster_Frankenstein");
    EXPECT_EQ(UI().MonsterIndex, 2);
    engine::GameObject* first = Object("ChooseRolePanel/PropButtons/IceCream");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(buttons[0], first->GetComponent<engine::Button>());
    // The order of the children matters here: the picture is child 0 and the caption child 1.
    EXPECT_EQ(first->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite, "Prop_IceCream");
    EXPECT_EQ(first->transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->text, "IceCream");
    // Six buttons side by side inside the panel, none over another, each one tappable.
    const engine::Rect area = Object("ChooseRolePanel/PropButtons")->GetComponent<engine::Widget>()->ScreenRect();
    for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr);
        const engine::Rect r = buttons[i]->ScreenRect();
        EXPECT_TRUE(area.Contains(r.min()) && area.Contains(r.max())) << i;
        // Asking what a pointer at the centre would hit proves more than visibility: a widget
        // lying over the button would be returned instead.
        EXPECT_EQ(engine::UISystem::PointerTarget(r.center()), buttons[i]) << i;
        // Comparing with earlier buttons only visits each pair once, 15 pairs for six buttons.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.Overlaps(buttons[j]->ScreenRect())) << i << " " << j;
    }

    // The panel covers the pause control (Esc too finds nothing to press) and holds the level still,
    // whatever else asks for time to run.
    EXPECT_EQ(engine::UISystem::FindReachableButton("PauseBtn"), nullptr);
    EXPECT_EQ(engine::UISystem::FindReachableButton("Resume"), nullptr);
    UI().ResumeGame();
    Run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The scale is forced from outside while the panel is open. It has to be back at 0 after some
    // frames, so a single stop on opening would not be enough.
    engine::Time::SetTimeScale(1.0f);
    Run(0.5f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    Tap("ChooseRolePanel/Close");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("ChooseRolePanel"));
    EXPECT_NE(engine::UISystem::FindReachableButton("PauseBtn"), nullptr);
}

TEST_F(LevelUIPlay, ScanDisplayCaughtIndicatorsAndTheThirdCatchWinsAfterOneAndAHalfSeconds) {
    LoadLevel();
    UI().ScanUI();
    EXPECT_TRUE(Shown("ScanPanel"));
    EXPECT_TRUE(Shown("ScanPanel/ScanInfo"));
    EXPECT_FLOAT_EQ(ImageAt("ScanPanel/ScanImage")->fillAmount(), 0.0f);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ImageAt("ScanPanel/CaughtBar/Caught" + std::to_string(i))->sprite, "Uncaught");
    // Just past 2 s, when the scan hint has gone.
    Run(2.05f);
    EXPECT_FALSE(Shown("ScanPanel/ScanInfo"));

    UI().Scanning(0.4f);
    EXPECT_FLOAT_EQ(ImageAt("ScanPanel/ScanImage")->fillAmount(), 0.4f);
    UI().AbortScanning();
    EXPECT_FLOAT_EQ(ImageAt("ScanPanel/ScanImage")->fillAmount(), 0.0f);

    UI().UpdateCaughtUI(1);
    UI().UpdateCaughtUI(2);
    EXPECT_EQ(ImageAt("ScanPanel/CaughtBar/Caught1")->sprite, "Caught");
    EXPECT_EQ(ImageAt("ScanPanel/CaughtBar/Caught2")->sprite, "Caught");
    EXPECT_EQ(ImageAt("ScanPanel/CaughtBar/Caught3")->sprite, "Uncaught");
    // Twice the 1.5 s delay of a win, so two catches are shown not to have started one.
    Run(3.0f);
    EXPECT_FALSE(Shown("GameEndScreen"));
    EXPECT_FALSE(UI().levelCompleted);

    UI().UpdateCaughtUI(3);
    EXPECT_EQ(ImageAt("ScanPanel/CaughtBar/Caught3")->sprite, "Caught");
    // The two runs bracket the delay: nothing at 1.45 s, the end screen by 1.55 s.
    Run(1.45f);
    EXPECT_FALSE(Shown("GameEndScreen"));
    Run(0.1f);
    EXPECT_TRUE(Shown("GameEndScreen"));
    EXPECT_EQ(TextOf("GameEndScreen/Window/LevelStatusText"), "Round Won");
    // The player's monster reads this to stop scanning.
    EXPECT_TRUE(UI().levelCompleted);
    // A catch past the indicators has nothing to mark and does not break anything.
    UI().UpdateCaughtUI(4);
    Run(2.0f);
    EXPECT_EQ(engine::UISystem::FindVisibleButton("GameEndScreen/Window/Claim") != nullptr, true);
}

TEST_F(LevelUIPlay, CaughtHiderPopupShowsNameAndPictureForOneSecond) {
    LoadLevel();
    UI().PlayerDiscovered("Bob", "Character_Boy");
    EXPECT_TRUE(Shown("DiscoveredPanel"));
    EXPECT_EQ(TextOf("DiscoveredPanel/DiscoveredText"), "Bob\nEliminated");
    EXPECT_EQ(ImageAt("DiscoveredPanel/DiscoveredImage")->sprite, "Character_Boy");
    Run(0.5f);
    UI().PlayerDiscovered("Ann", "Character_Girl");  // a second catch: each popup hides on its own clock
    // Now 1.05 s after the first popup and 0.55 s after the second. The first popup's clock closes
    // the panel they share, while the text keeps the name written last.
    Run(0.55f);
    EXPECT_FALSE(Shown("DiscoveredPanel"));
    EXPECT_EQ(TextOf("DiscoveredPanel/DiscoveredText"), "Ann\nEliminated");
}

}  // namespace
