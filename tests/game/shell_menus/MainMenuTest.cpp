/*
 * Checks the main menu around the selection panels: the first launch, the progress card, free
 * coins, the way into a level and the camera. Most tests write records or the launch count before
 * Load, because the menu shows what it finds when it starts, and then tap and step frames. The
 * loading tests follow the bar frame by frame until the active scene changes, so they depend on
 * the fixed frame length. Settings made through static calls, such as offline mode, outlive a
 * scene and are handled by the test that makes them.
 */
#include "tests/game/AdsRig.h"
#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "game/shell/MainMenuHandler.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

constexpr const char* kCoins = "MenuUI/CommonPanel/CoinsBar/CoinsTxt";
constexpr const char* kCard = "MenuUI/MainPanel/ProgressCard/";

class MainMenu : public MenuTest {
protected:
    // Selected levels count from 1 in both modes, and the card combines the two, so they are set
    // together.
    void SetLevels(int kitchen, int lawn) {
        GameData& data = GameData::Instance();
        data.GetMode(GameModes::Kitchen)->SelectedLevel = kitchen;
        data.GetMode(GameModes::Lawn)->SelectedLevel = lawn;
        GameData::Save();
    }
    float Bar() { return FillOf("MenuUI/LoadingPanel/LoadingFill"); }
};

// Nothing is stored, so the launch count is 0 and the character and monster buttons must be
// hidden.
TEST_F(MainMenu, FirstLaunchShowsNoCoinsLevelOneAnEmptyBarAndNoWayToTheSelectionScreens) {
    Load("MainMenu");
    EXPECT_EQ(TextOf(kCoins), "0");
    EXPECT_EQ(TextOf(std::string(kCard) + "ModeText"), "Kitchen");
    EXPECT_EQ(TextOf(std::string(kCard) + "levelAchieved"), "Level 1");
    EXPECT_FLOAT_EQ(FillOf(std::string(kCard) + "trackFill"), 0.0f);
    EXPECT_FALSE(Shown("MenuUI/MainPanel/CharAndMons"));
    EXPECT_TRUE(Shown("Backdrops/Kitchen"));
    EXPECT_FALSE(Shown("Backdrops/Lawn"));
    EXPECT_TRUE(Logged("Ads: ShowBanner"));
    EXPECT_TRUE(Logged("0: Level"));
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(AudioManager::Instance->MusicSource->isPlaying());
    EXPECT_EQ(AudioManager::Instance->MusicSource->clip, "MenuMusic");
    // The full list in its order, with MenuUI/ cut from each path; another button left pressable
    // would fail the test.
    EXPECT_EQ(Pressable("MenuUI/"), (std::vector<std::string>{"MainPanel/StartBtn", "MainPanel/TurnOverBtn",
                                                              "MainPanel/SettingsBtn", "MainPanel/QuitBtn",
                                                              "CommonPanel/CoinsBar/AddCoins"}));
}

// The stored state before the menu loads, followed by the level text and bar fill it must produce.
struct Progress {
    int kitchen, lawn;
    GameModes mode;
    int launches;
    const char* level;
    float bar;
};

class MainMenuProgress : public MainMenu, public ::testing::WithParamInterface<Progress> {};

// The overall level follows the selected levels of both modes, not a count of completed ones.
TEST_P(MainMenuProgress, ShowsTheOverallLevelModeAndBackdrop) {
    const Progress& p = GetParam();
    SetLevels(p.kitchen, p.lawn);
    GameData::Instance().SelectedMode = p.mode;
    engine::PlayerPrefs::SetInt("Gamelaunchid", p.launches);
    Load("MainMenu");
    EXPECT_EQ(TextOf(std::string(kCard) + "levelAchieved"), p.level);
    EXPECT_NEAR(FillOf(std::string(kCard) + "trackFill"), p.bar, 1e-6f);
    const bool lawn = p.mode == GameModes::Lawn;
    EXPECT_EQ(TextOf(std::string(kCard) + "ModeText"), lawn ? "Lawn" : "Kitchen");
    // Both backdrops are checked in each case, so exactly one of them may be on show.
    EXPECT_EQ(Shown("Backdrops/Lawn"), lawn);
    EXPECT_EQ(Shown("Backdrops/Kitchen"), !lawn);
    EXPECT_EQ(Shown("MenuUI/MainPanel/CharAndMons"), p.launches > 0);
}

// The cases fit an overall level of kitchen + lawn - 1 and a bar of (level - 1) / 20: 3 and 2 give
// level 4 and 3 / 20 = 0.15, while 10 and 9 give level 18 and 17 / 20 = 0.85. At 1 and 1 the bar
// is empty.
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuProgress,
                         ::testing::Values(Progress{3, 2, GameModes::Kitchen, 1, "Level 4", 0.15f},
                                           Progress{1, 1, GameModes::Lawn, 20, "Level 1", 0.0f},
                                           Progress{10, 9, GameModes::Lawn, 19, "Level 18", 0.85f}));

TEST_F(MainMenu, FreeCoinsForAWatchedAdAreExactlyFiveHundredAndStored) {
    AdsRig::Start(engine);
    Load("MainMenu");
    Tap("MenuUI/CommonPanel/CoinsBar/AddCoins");
    ASSERT_TRUE(Shown("MenuUI/FreeCoinsPanel"));
    Tap("MenuUI/FreeCoinsPanel/Window/Watch");
    EXPECT_TRUE(Logged("Ads: ShowRewarded MainMenu_ExtraCoins"));
    ASSERT_TRUE(AdsRig::Watch(engine));
    EXPECT_EQ(GameData::Instance().Coins, 500);
    // The reward must reach the store as well as the live record, and the comma rules out a longer
    // number such as 5000.
    EXPECT_NE(Stored("GameData_PrefsKey").find("{\"Coins\":500,"), std::string::npos);
    EXPECT_EQ(TextOf(kCoins), "500");
    EXPECT_FALSE(Shown("MenuUI/FreeCoinsPanel"));
}

TEST_F(MainMenu, AnAdThatIsNotWatchedGrantsNothingAndLeavesTheOfferOpen) {
    engine::Device::SetOffline(true);
    Load("MainMenu");
    Tap("MenuUI/CommonPanel/CoinsBar/AddCoins");
    Tap("MenuUI/FreeCoinsPanel/Window/Watch");
    // A full second passes, so a reward that came late would also be caught.
    Run(1.0f);
    EXPECT_EQ(GameData::Instance().Coins, 0);
    EXPECT_TRUE(Shown("MenuUI/FreeCoinsPanel"));
    Tap("MenuUI/FreeCoinsPanel/Window/Close");
    EXPECT_FALSE(Shown("MenuUI/FreeCoinsPanel"));
    // Offline mode is set statically and TearDown does not undo it, so later tests would run
    // offline without this line.
    engine::Device::SetOffline(false);
}

// Loading fills the first half of the bar, time the second; the level comes a second after that.
TEST_F(MainMenu, TheLoadingBarStaysAtHalfUntilTheSceneIsLoadedAndTheLevelWaitsForAFullBar) {
    Load("MainMenu");
    // The handler exists once the menu is loaded, and its duration is read now because the
    // instance belongs to the menu being left.
    const float duration = MainMenuHandler::Instance()->LoadingDuration;
    Tap("MenuUI/MainPanel/StartBtn");
    ASSERT_TRUE(Shown("MenuUI/LoadingPanel"));
    // The engine's background load reports 0.3, 0.6, then 0.9 (loaded, held back) frame by frame.
    std::vector<float> bars;
    // -1 means the bar has not been full yet; afterwards this holds the real time at which it was
    // first seen full.
    float full = -1.0f;
    // At most 600 frames, or 10 s, so a load that never finishes ends in a failed check rather
    // than an endless loop.
    for (int i = 0; i < 600 && Active() == "MainMenu"; ++i) {
        // Read before the frame runs and after Active was checked, so the bar is not looked up
        // once the level has replaced the menu.
        bars.push_back(Bar());
        if (full < 0.0f && Bar() >= 1.0f) full = engine::Time::unscaledTime();
        engine.Frame(kFrame);
    }
    ASSERT_EQ(Active(), "Kitchen");
    ASSERT_GE(full, 0.0f);
    EXPECT_GE(engine::Time::unscaledTime() - full, 1.0f);
    // The change of scene may take a few frames more than the second of waiting, up to 1.05 s in
    // all.
    EXPECT_LE(engine::Time::unscaledTime() - full, 1.0f + 3 * kFrame);
    // Only the load moves the first half: a third of it per frame, and exactly half once loaded.
    const auto half = std::find_if(bars.begin(), bars.end(), [](float f) { return f >= 0.5f; });
    ASSERT_NE(half, bars.end());
    // The first sample at or above half must be half itself: time may not add to the bar before
    // the load is done.
    EXPECT_FLOAT_EQ(*half, 0.5f);
    // The reports map to report / 0.9 × 0.5, so 0.3 gives 1/6 and 0.6 gives 2/6. Times 6 these are
    // whole numbers, and any other value leaves a remainder.
    for (auto it = bars.begin(); it != half; ++it) EXPECT_NEAR(std::fmod(*it * 6.0f, 1.0f), 0.0f, 1e-4f) << *it;
    // Then time: each frame adds its length over LoadingDuration (2 s in the menu), so the second
    // half takes a second.
    const auto fullAt = std::find_if(half, bars.end(), [](float f) { return f >= 1.0f; });
    ASSERT_NE(fullAt, bars.end());
    // There is one sample per frame, so the distance in samples times kFrame is the time taken:
    // with 2 s about 60 samples, or 1 s.
    EXPECT_NEAR(static_cast<float>(fullAt - half) * kFrame, 0.5f * duration, 2 * kFrame);
}

TEST_F(MainMenu, ALoadingDurationOfZeroCompletesTheSecondHalfInOneFrame) {
    Load("MainMenu");
    // Set on the live handler, after the menu is loaded and before loading starts. Zero is the
    // edge case, as each frame's share is its length over this duration.
    MainMenuHandler::Instance()->LoadingDuration = 0.0f;
    Tap("MenuUI/MainPanel/StartBtn");
    // RunUntil tests before each frame and stops as soon as the bar reaches half, so the single
    // frame below is the very next one.
    ASSERT_TRUE(RunUntil([&] { return Bar() >= 0.5f; }, 1.0f));
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    // The wait of one second on a full bar still applies; the extra 0.1 s is slack for the change
    // of scene.
    EXPECT_TRUE(RunUntil([&] { return Active() == "Kitchen"; }, 1.1f));
}

TEST_F(MainMenu, TheLevelOfTheSelectedModeIsLoaded) {
    GameData::Instance().SelectedMode = GameModes::Lawn;
    Load("MainMenu");
    Tap("MenuUI/MainPanel/StartBtn");
    EXPECT_TRUE(RunUntil([&] { return Active() == "Lawn"; }, 5.0f));
}

// The turn-over control plays the selected mode's turn-over scene, behind the same loading bar.
TEST_F(MainMenu, TheTurnOverControlLoadsTheTurnOverSceneOfTheSelectedMode) {
    // The second pass loads the menu again from the turn-over scene the first one ended in.
    for (GameModes mode : {GameModes::Kitchen, GameModes::Lawn}) {
        GameData::Instance().SelectedMode = mode;
        Load("MainMenu");
        Tap("MenuUI/MainPanel/TurnOverBtn");
        EXPECT_TRUE(Shown("MenuUI/LoadingPanel"));
        const std::string scene = mode == GameModes::Kitchen ? "KitchenTurnOver" : "LawnTurnOver";
        EXPECT_TRUE(RunUntil([&] { return Active() == scene; }, 5.0f)) << Active();
        // The stored scene numbers of the first four stay where they were.
        EXPECT_EQ(engine::SceneManager::BuildIndexOf("Lawn"), 3);
        // The numbers are positions in the build list of MenuTest::SetUp: KitchenTurnOver is 4 and
        // LawnTurnOver 5, placed after Lawn at 3.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), mode == GameModes::Kitchen ? 4 : 5);
    }
}

TEST_F(MainMenu, TheCharacterScreenOpensWithTheCameraMoveAndClosesBack) {
    engine::PlayerPrefs::SetInt("Gamelaunchid", 1);
    Load("MainMenu");
    Run(3.1f);  // the camera's opening move
    // The camera is held by reference and follows its moves, while the two poses are copied as
    // fixed targets.
    engine::Transform& cam = Object("Main Camera")->transform();
    const engine::Vector3 main = Object("CameraPoses/Main")->transform().position();
    const engine::Vector3 close = Object("CameraPoses/CharacterSelection")->transform().position();
    EXPECT_LT(glm::length(cam.position() - main), 1e-3f);

    Tap("MenuUI/MainPanel/CharAndMons/Characters");
    EXPECT_FALSE(Shown("MenuUI/MainPanel"));
    EXPECT_TRUE(Shown("MenuUI/CharacterSelectionPanel"));
    Run(0.5f);
    EXPECT_LT(glm::length(cam.position() - close), 1e-3f);
    // The character on view is already the chosen one, so this button is on offer and leads
    // straight back.
    Tap("MenuUI/CharacterSelectionPanel/Actions/CharNextBtn");
    EXPECT_TRUE(Shown("MenuUI/MainPanel"));
    EXPECT_FALSE(Shown("MenuUI/CharacterSelectionPanel"));
    Run(0.5f);
    EXPECT_LT(glm::length(cam.position() - main), 1e-3f);

    Tap("MenuUI/MainPanel/CharAndMons/Monsters");
    EXPECT_TRUE(Shown("MenuUI/MonsterSelectionPanel"));
    EXPECT_FALSE(Shown("MenuUI/MainPanel"));
    Run(0.5f);
    EXPECT_LT(glm::length(cam.position() - main), 1e-3f);  // the monster screen keeps the view
}

TEST_F(MainMenu, ItUnpausesTheSoundALevelPausedOnItsWayOut) {
    // The pause is static and stays set across scenes, so the menu has to lift it on loading.
    engine::AudioListener::SetPause(true);
    Load("MainMenu");
    EXPECT_FALSE(engine::AudioListener::pause());
}

}  // namespace

namespace {

// Starting a level lets go of loaded templates nothing uses any more; ones still held stay.
TEST_F(MainMenu, StartingALevelReleasesTemplatesNothingHolds) {
    Load("MainMenu");
    // The returned shared pointer ends with this statement, so the test keeps only a weak one and
    // does not keep the template alive.
    std::weak_ptr<engine::Template> unused = engine::Resources::LoadTemplate("Props/Apple");
    const auto held = engine::Resources::LoadTemplate("Props/Teapot");
    ASSERT_TRUE(held);
    // The template must still be loaded at this point; otherwise finding it gone after the tap
    // would prove nothing.
    ASSERT_FALSE(unused.expired());
    Tap("MenuUI/MainPanel/StartBtn");
    // Checked right after the tap's two frames, so the release comes at the start of loading, not
    // when the level opens.
    EXPECT_TRUE(unused.expired());
    // The same pointer comes back, so the held template was kept rather than loaded a second time.
    EXPECT_EQ(engine::Resources::LoadTemplate("Props/Teapot"), held);
    EXPECT_TRUE(engine::Resources::LoadTemplate("Props/Apple"));  // and loads again when asked for
}

}  // namespace
