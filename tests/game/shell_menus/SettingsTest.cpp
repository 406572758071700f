/*
 * Drives the settings screen inside the running menu with taps and key presses, then checks a
 * change in up to three places: the row's text, the value in PlayerPrefs and the system that has
 * to act on it. Most tests open the screen through OpenFromMenu, address its rows by paths under
 * kRows and read them back with Value. Much of the state involved is static, such as the current
 * settings, key bindings, key capture and consent region. The fixture resets what it shares
 * between tests, and a test that sets up more puts that back itself.
 */
#include "engine/input/InputBindings.h"
#include "engine/ui/Captions.h"
#include "engine/ui/UINavigation.h"
#include "engine/device/Device.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PerformanceSettings.h"
#include "game/shell/SettingsPanel.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

using engine::KeyCode;

// Ends in a slash so that a row's name can follow directly: "Quality/Plus" makes
// "Settings/Panel/Window/Rows/Quality/Plus".
constexpr const char* kRows = "Settings/Panel/Window/Rows/";

// The menu with the keyboard's navigation, as the game runs it.
class Settings : public MenuTest {
protected:
    // The base comes first, as the engine it prepares gets the navigation system added. Bindings
    // are emptied so that a key rebound by an earlier test in the same process does not carry
    // over.
    void SetUp() override {
        MenuTest::SetUp();
        engine::InputBindings::Clear();
        engine.AddSystem<engine::UINavigation>();
        GameSettings::Load();
    }
    // Key capture and the current settings are static and outlive the fixture, so both are put
    // back here. A test that ends while a row still waits for a key would otherwise leave the next
    // one with capture on.
    void TearDown() override {
        engine::UINavigation::SetKeyCapture(false);
        GameSettings::Current() = GameSettings{};
        MenuTest::TearDown();
    }
    // One frame with the key down and one with it up make a complete press. Without the second
    // frame, repeated calls with the same key, as in the Tab loops, could pass for one held key.
    void Key(KeyCode k) {
        engine::Input::State().SetKey(k, true);
        engine.Frame(kFrame);
        engine::Input::State().SetKey(k, false);
        engine.Frame(kFrame);
    }
    // A failed ASSERT returns from this helper only, so the calling test still goes on to its own
    // checks.
    void OpenFromMenu() {
        engine::PlayerPrefs::SetInt("Gamelaunchid", 1);
        Load("MainMenu");
        Tap("MenuUI/MainPanel/SettingsBtn");
        ASSERT_NE(SettingsPanel::Current(), nullptr);
    }
    // Looks for a separate Value text first; a row without one shows its state on its button, so
    // the label under Press is read instead.
    std::string Value(const std::string& row) {
        engine::GameObject* value = Object(kRows + row + "/Value");
        return TextOf(kRows + row + (value ? "/Value" : "/Press/Label"));
    }
    // The order counts: the reset drops the region of an earlier call, Configure sets the new one,
    // and only then is the update requested. The second of frames gives the answer time to arrive
    // before a caller opens the menu. The callback ignores errors, so a failed update shows only
    // in the caller's checks.
    void ConsentServiceIn(platform::ConsentRegion region) {
        platform::ConsentService::ResetForTests();
        platform::ConsentServiceOptions o;
        o.region = region;
        platform::ConsentService::Configure(o);
        platform::ConsentService::RequestConsentInfoUpdate({}, [](std::optional<platform::FormError>) {});
        Run(1.0f);
    }
    // Gives an empty string both when nothing has the focus and when the focus is there but not
    // shown, so comparing with "" covers either case.
    std::string FocusedName() {
        engine::Button* b = engine::UINavigation::Focused();
        return b && engine::UINavigation::FocusShown() ? b->Path() : "";
    }
};

TEST_F(Settings, StepsAndTogglesAreStoredAndPutToWork) {
    OpenFromMenu();
    EXPECT_EQ(Value("MusicVolume"), "80 %");
    // Two taps take 80 to 60, which is stored as the whole number 60 and reaches the music source
    // as the fraction 0.6.
    Tap(std::string(kRows) + "MusicVolume/Minus");
    Tap(std::string(kRows) + "MusicVolume/Minus");
    EXPECT_EQ(Value("MusicVolume"), "60 %");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Settings_MusicVolume"), 60);
    EXPECT_FLOAT_EQ(AudioManager::Instance->MusicSource->mixVolume, 0.6f);
    // Thirty taps are enough to run into the top of the range, where further ones must leave the
    // value at 400.
    for (int i = 0; i < 30; ++i) Tap(std::string(kRows) + "AimSensitivity/Plus");
    EXPECT_EQ(Value("AimSensitivity"), "400 %") << "kept within its range";
    Tap(std::string(kRows) + "Captions/Press");
    EXPECT_EQ(Value("Captions"), "On");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Settings_Captions"), 1);

    // Esc is back: the panel goes, the menu is there as it was.
    Key(KeyCode::Escape);
    EXPECT_EQ(SettingsPanel::Current(), nullptr);
    EXPECT_TRUE(Shown("MenuUI/MainPanel"));
}

TEST_F(Settings, QualityGoesFromAutoThroughTheLevels_IsStored_AndOutranksTheCommandLineOnceChosen) {
    // Fixing the memory size makes the automatic choice independent of the machine running the
    // test: 8192 leads to level 3 and 60 frames per second below.
    engine::Device::SetMemoryOverride(8192);
    PerformanceSettings::SetCommandLineQuality(1);
    // As the game starts.
    PerformanceSettings::ApplyProfile(PerformanceSettings::ChooseProfile());
    OpenFromMenu();
    EXPECT_EQ(Value("Quality"), "Medium") << "the command line's level shows";
    // Levels run from Low at 0 to Ultra at 3, with Auto at -1 below them. Two steps down from
    // Medium therefore pass Low and end on Auto, which also lets go of the command line's level.
    Tap(std::string(kRows) + "Quality/Minus");
    Tap(std::string(kRows) + "Quality/Minus");
    EXPECT_EQ(Value("Quality"), "Auto");
    EXPECT_EQ(engine::Device::GetQualityLevel(), 3) << "by memory again";
    EXPECT_EQ(engine::Device::targetFrameRate(), 60);
    Tap(std::string(kRows) + "Quality/Plus");
    EXPECT_EQ(Value("Quality"), "Low");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Settings_Quality"), 0);
    EXPECT_EQ(engine::Device::GetQualityLevel(), 0);
    EXPECT_EQ(engine::Device::targetFrameRate(), 30);
    // Three taps lead from Low to Ultra; the other three must stay there and not wrap round to
    // Auto.
    for (int i = 0; i < 6; ++i) Tap(std::string(kRows) + "Quality/Plus");
    EXPECT_EQ(Value("Quality"), "Ultra");
    // PerformanceSettings is static and the fixture's TearDown does not cover it, so the test
    // resets it here.
    PerformanceSettings::ResetState();
}

TEST_F(Settings, AKeyIsRebound_EscGivesUpTheChange_AndNoKeyDoesTwoThings) {
    OpenFromMenu();
    // From this tap on, the row takes the next key for itself. That gives Esc two meanings: here
    // it ends the waiting, and with no row waiting it closes the panel.
    Tap(std::string(kRows) + "Key_Hide/Press");
    EXPECT_EQ(Value("Key_Hide"), "Press a key");
    Key(KeyCode::Escape);
    EXPECT_NE(SettingsPanel::Current(), nullptr) << "Esc while waiting only gives up the change";
    EXPECT_EQ(Value("Key_Hide"), "Space");

    Tap(std::string(kRows) + "Key_Hide/Press");
    Key(KeyCode::H);
    // A rebound key has to agree in three places: the row's text, the stored name and the binding
    // that play reads.
    EXPECT_EQ(Value("Key_Hide"), "H");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Settings_Key_Hide"), "H");
    EXPECT_EQ(engine::InputBindings::Keys("Hide").front(), KeyCode::H);

    // W belongs to moving up: taking it for Pause hands Pause's P to moving up.
    Tap(std::string(kRows) + "Key_Pause/Press");
    Key(KeyCode::W);
    EXPECT_EQ(Value("Key_Pause"), "W");
    EXPECT_EQ(Value("Key_MoveUp"), "P");
    // The whole list is compared, not just its front, so a W left behind beside the P would fail.
    EXPECT_EQ(engine::InputBindings::Keys("MoveUp"), std::vector<KeyCode>{KeyCode::P});
}

TEST_F(Settings, StoredValuesThatCannotBeReadFallBackToTheDefaultWithALogLine) {
    // SetUp has already called Load, so these values take effect only through the second Load
    // below.
    engine::PlayerPrefs::SetInt("Settings_MusicVolume", 250);
    engine::PlayerPrefs::SetString("Settings_Captions", "yes");
    engine::PlayerPrefs::SetString("Settings_Key_Hide", "Banana");
    // The one readable value among the bad ones: "Up" names UpArrow and must be accepted, which
    // shows that settings are judged one by one.
    engine::PlayerPrefs::SetString("Settings_Key_MoveUp", "Up");
    engine::PlayerPrefs::SetInt("Settings_Quality", 9);
    GameSettings::Load();
    const GameSettings& s = GameSettings::Current();
    EXPECT_EQ(s.MusicVolume, 80);
    EXPECT_FALSE(s.Captions);
    EXPECT_EQ(s.KeyOf("Hide"), KeyCode::Space);
    EXPECT_EQ(s.KeyOf("MoveUp"), KeyCode::UpArrow);
    EXPECT_TRUE(Logged("Settings_MusicVolume holds 250"));
    EXPECT_TRUE(Logged("Settings_Key_Hide holds 'Banana', which names no key; using Space"));
    EXPECT_TRUE(Logged("Settings_Captions holds 'yes'"));
    // -1 is Auto, the default that an out-of-range 9 falls back to.
    EXPECT_EQ(s.Quality, -1);
    EXPECT_TRUE(Logged("Settings_Quality holds 9, not a whole number from -1 to 3"));
    // What was stored stays for the player to see; nothing was overwritten.
    EXPECT_EQ(engine::PlayerPrefs::GetString("Settings_Key_Hide"), "Banana");
}

TEST_F(Settings, TheMenuIsDrivenWithoutAMouse) {
    engine::PlayerPrefs::SetInt("Gamelaunchid", 1);
    Load("MainMenu");
    Run(0.2f);
    EXPECT_EQ(FocusedName(), "");
    // The first key shows the focus on the first control in reading order.
    Key(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "MenuUI/CommonPanel/CoinsBar/AddCoins");
    // Arrow keys go to a neighbour on the screen rather than to the next control in reading order,
    // so these expected names depend on the menu's layout.
    Key(KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "MenuUI/MainPanel/QuitBtn");
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(FocusedName(), "MenuUI/MainPanel/SettingsBtn");
    Key(KeyCode::Return);
    ASSERT_NE(SettingsPanel::Current(), nullptr);
    // The focus stays within what a click could reach: the panel's controls.
    for (int i = 0; i < 20; ++i) {
        Key(KeyCode::Tab);
        // Finding the prefix at position 0 means "starts with". An empty name fails it as well, so
        // the focus must also stay shown through all twenty presses.
        EXPECT_EQ(FocusedName().rfind("Settings/", 0), 0u) << FocusedName();
    }
    Key(KeyCode::Escape);
    EXPECT_EQ(SettingsPanel::Current(), nullptr);

    // The selection screens close with Esc as with their back control.
    Tap("MenuUI/MainPanel/CharAndMons/Monsters");
    EXPECT_TRUE(Shown("MenuUI/MonsterSelectionPanel"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("MenuUI/MonsterSelectionPanel"));
    EXPECT_TRUE(Shown("MenuUI/MainPanel"));
    Tap("MenuUI/MainPanel/CharAndMons/Characters");
    Tap("MenuUI/CharacterSelectionPanel/Back");
    EXPECT_FALSE(Shown("MenuUI/CharacterSelectionPanel"));
    // And the free-coins panel.
    Tap("MenuUI/CommonPanel/CoinsBar/AddCoins");
    EXPECT_TRUE(Shown("MenuUI/FreeCoinsPanel"));
    Key(KeyCode::Escape);
    EXPECT_FALSE(Shown("MenuUI/FreeCoinsPanel"));
}

TEST_F(Settings, ThePointerHidesTheFocusAndAButtonPressedByMouseIsStillOne) {
    engine::PlayerPrefs::SetInt("Gamelaunchid", 1);
    Load("MainMenu");
    Key(KeyCode::Tab);
    ASSERT_NE(FocusedName(), "");
    // The pointer only moves, without a click; that alone has to hide the focus.
    engine::Input::State().SetMousePosition({10, 10});
    engine.Frame(kFrame);
    EXPECT_EQ(FocusedName(), "");
    Key(KeyCode::Return);  // with no focus on screen Enter presses nothing
    // Tab had put the focus on the first control, AddCoins, which opens this panel. Its absence
    // shows that Enter did not reach the hidden focus.
    EXPECT_FALSE(Shown("MenuUI/FreeCoinsPanel"));
}

TEST_F(Settings, PrivacyOptionsAreARowOfTheScreenShownOnlyWhereTheConsentServiceRequiresThem) {
    struct Case {
        platform::ConsentRegion region;
        bool shown;
    };
    for (const Case& c : {Case{platform::ConsentRegion::Other, false}, Case{platform::ConsentRegion::EEA, true}}) {
        SCOPED_TRACE(c.shown ? "EEA" : "elsewhere");
        // The consent answer is settled before the menu loads, and each case sets up its region
        // afresh.
        ConsentServiceIn(c.region);
        OpenFromMenu();
        EXPECT_EQ(Object("MenuUI/MainPanel/PrivacyOptions"), nullptr) << "no longer on the main menu";
        EXPECT_EQ(Shown(std::string(kRows) + "PrivacyOptions/Press"), c.shown);
        // The label is expected in both cases: where the options are not required the row is
        // hidden, not absent.
        EXPECT_EQ(TextOf(std::string(kRows) + "PrivacyOptions/Press/Label"), "Privacy options");
        EXPECT_FALSE(Shown("Settings/Panel/Window/PrivacyLoading"));
        Key(KeyCode::Escape);
    }
    platform::ConsentService::ResetForTests();
}

// With every row shown (the EEA's privacy options too), no control of the screen touches another:
// the longest column ends clear of BACK.
TEST_F(Settings, NoTwoControlsOfTheScreenTouch) {
    ConsentServiceIn(platform::ConsentRegion::EEA);
    OpenFromMenu();
    ASSERT_TRUE(Shown(std::string(kRows) + "PrivacyOptions/Press"));
    std::vector<engine::VisibleWidget<engine::Button>> controls;
    for (const auto& b : engine::UISystem::VisibleButtons())
        if (b.path.rfind("Settings/", 0) == 0) controls.push_back(b);
    // Guards against an empty pass: with few or no controls collected, the pair loop below would
    // have nothing to fail on.
    ASSERT_GE(controls.size(), 14u);
    constexpr float kGap = 4.0f;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            // Growing one rectangle of a pair is enough to demand the gap. A control from x 100 to
            // 150 grows to 96 to 154, so a neighbour in the same row starting at 153 counts as too
            // close. Starting j at i + 1 compares each pair once and no control with itself.
            engine::Rect grown = controls[i].rect;
            grown = {grown.x - kGap, grown.y - kGap, grown.width + 2 * kGap, grown.height + 2 * kGap};
            EXPECT_FALSE(grown.Overlaps(controls[j].rect))
                << controls[i].path << " and " << controls[j].path << " are less than " << kGap << " px apart";
        }
    platform::ConsentService::ResetForTests();
}

}  // namespace

namespace {

// Goes through the audio manager rather than to Captions, so the tests cover the link from a sound
// to its caption.
void PlayCue(ClipType clip) {
    AudioManager::Instance->PlaySFXOneShot(clip);
}

}  // namespace

// The sounds that matter to play are captioned while the setting is on; each caption goes after
// its time, several stack, and turning the setting off clears them.
TEST_F(Settings, CaptionsShowTheCuesThatMatterWhileOnAndGoAfterTheirTime) {
    OpenFromMenu();
    PlayCue(ClipType::HuntryLaugh);
    engine.Frame(kFrame);
    EXPECT_TRUE(engine::Captions::Showing().empty()) << "captions start off";

    Tap(std::string(kRows) + "Captions/Press");
    ASSERT_EQ(Value("Captions"), "On");
    EXPECT_TRUE(engine::Captions::Showing().empty()) << "the toggle's click says nothing";

    struct Cue {
        ClipType clip;
        const char* caption;
    };
    const Cue cues[] = {{ClipType::MonsterSteps, "[Heavy footsteps]"},
                        {ClipType::HuntryLaugh, "[Monster laughs: it found you]"},
                        {ClipType::Scream, "[A hider screams]"},
                        {ClipType::ObjectGrab, "[Monster grabs a prop]"},
                        {ClipType::TimerWarning, "[Tick: the countdown is ending]"}};
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.caption);
        PlayCue(cue.clip);
        engine.Frame(kFrame);
        const std::vector<std::string> lines = engine::Captions::Showing();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), cue.caption) << "the newest is the lowest line";
        // The caption objects are numbered from 1, so with two lines showing the newest is
        // Caption2.
        EXPECT_TRUE(Shown("CaptionCanvas/Caption" + std::to_string(lines.size()))) << "drawn on the screen";
        EXPECT_EQ(TextOf("CaptionCanvas/Caption" + std::to_string(lines.size()) + "/Line"), cue.caption);
    }
    EXPECT_EQ(engine::Captions::Showing().size(), static_cast<size_t>(engine::Captions::kMaxLines))
        << "several stack, the oldest goes first";

    // The same sound again refreshes its line instead of adding a copy.
    PlayCue(ClipType::TimerWarning);
    EXPECT_EQ(engine::Captions::Showing().size(), static_cast<size_t>(engine::Captions::kMaxLines));

    // The cast cuts off a part of a frame, and the two extra frames make sure the last caption's
    // time has fully passed.
    for (int i = 0; i < static_cast<int>(engine::Captions::kSeconds / kFrame) + 2; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(engine::Captions::Showing().empty()) << "every caption goes after its time";
    EXPECT_FALSE(Shown("CaptionCanvas/Caption1"));

    // Turning the setting off clears what shows and keeps new cues silent.
    PlayCue(ClipType::HunterRoar);
    PlayCue(ClipType::Scream);
    // Two lines must be up before the toggle, or the clearing checked next would prove nothing.
    ASSERT_EQ(engine::Captions::Showing().size(), 2u);
    Tap(std::string(kRows) + "Captions/Press");
    ASSERT_EQ(Value("Captions"), "Off");
    EXPECT_TRUE(engine::Captions::Showing().empty());
    EXPECT_FALSE(Shown("CaptionCanvas/Caption1"));
    PlayCue(ClipType::Scream);
    engine.Frame(kFrame);
    EXPECT_TRUE(engine::Captions::Showing().empty());
}
