/*
 * Runs what the player sees and presses during a level: the hide countdown, the hunt displays, the
 * end panel with its result board, the reward gauges and the buttons. PrepareScreen binds buttons
 * to control names, and each click passes through RunControl to the matching method. An outcome
 * ends in OpenGameEndPanel, and a win goes on to CheckForReward and MonsterUnlock, each of which
 * steps once per level. The panel only displays coins; the button methods pay them. Timed steps
 * run as routines on this component, while ad rewards come back through a handle.
 */
#include "game/level/LevelInterface.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/ClampedInt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/data/Monsters.h"
#include "game/level/LevelDirector.h"
#include "game/level/LevelBase.h"
#include "game/level/PlayerStats.h"
#include "game/level/PlayerUIStats.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/SceneHandler.h"
#include "game/shell/ScreenFadeX.h"

using engine::Routine;

namespace {

// Each entry must match a comparison in RunControl character for character, brackets and argument
// included. A name added only here is listed by SharedControlNames, but clicking a button bound to
// it does nothing in RunControl.
constexpr const char* kControlNames[] = {
    "PauseGame()",         "ResumeGame()",           "RetryLevel()",           "RetryOnFailed()",
    "LoadMainMenu()",      "LoadNextLevel()",        "ResetGame()",            "DoubleCoinsReward()",
    "SkipLevel()",         "ClaimEnvironment(true)", "ClaimEnvironment(false)", "ClaimMonster(true)",
    "ClaimMonster(false)", "WaitAndHideAI()",
};

// The hide countdown ticks through its last seconds.
constexpr int kWarningSeconds = 3;

void PlaySfx(ClipType clip) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFXOneShot(clip);
}

}  // namespace

LevelInterface* LevelInterface::Current() { return engine::Engine::Get().FindObjectOfType<LevelInterface>(); }

void LevelInterface::ContentError(const std::string& what) const {
    engine::Log::Error(engine::ComponentRegistry::NameOf(*this) + ": " + what);
}

// A reference that yields no object is skipped, so callers can switch panels without testing
// whether the scene has them.
void LevelInterface::Show(const ObjectRef& obj, bool on) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}

void LevelInterface::SetText(const TextRef& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

// The shortest decimal form that reads back as the same float: 50, 12.5, 100.
std::string LevelInterface::Shortest(float v) {
    char buf[32];
    // std::to_chars writes no terminating zero, so the string has to be cut at res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// ---------------------------------------------------------------- scene call-backs

void LevelInterface::PrepareScreen() {
    // The gauges show part of themselves whatever the layout says.
    for (const ImageRef* gauge : {&timerFill, &EnvFillImage, &MonsterFillImage, &ScanImage})
        if (engine::Image* image = gauge->Get()) image->type = engine::ImageType::Filled;
    BindControls();
}

// Leaves the countdown full but stopped; it starts running only with TimerUI(true).
void LevelInterface::ResetPlayPanels() {
    AdsManager::ShowBanner();
    Show(FindingPlayers, false);
    Show(TimerObject, false);
    Show(RecObject, false);
    Show(RestartBtn, false);
    isTimerRunning = false;
    countdownTime = timeToHide;
}

void LevelInterface::Update() { UpdateTimerDisplay(); }

// ---------------------------------------------------------------- hide countdown

void LevelInterface::UpdateTimerDisplay() {
    // While stopped, the text and gauge are not refreshed either and keep the last values drawn.
    if (!isTimerRunning) return;
    const float before = countdownTime;
    countdownTime -= engine::Time::deltaTime();
    // A tick as each of the last seconds begins.
    bool tick = false;
    // Looks at the values on both sides of the frame, since the countdown rarely lands exactly on
    // a whole second. Going from 3.02 to 2.99 ticks for 3; one long frame from 3.5 to 1.5 passes
    // both 3 and 2 but still plays a single tick.
    for (int s = 1; s <= kWarningSeconds; ++s)
        tick = tick || (before > static_cast<float>(s) && countdownTime <= static_cast<float>(s));
    if (tick) PlaySfx(ClipType::TimerWarning);
    if (countdownTime <= 0.0f) {
        // The time is set to zero and the timer stopped before OnCountdownOver, so the handler
        // finds a finished countdown and may start a new one with TimerUI(true). The lines below
        // then draw whatever time it left.
        countdownTime = 0.0f;
        isTimerRunning = false;
        OnCountdownOver();
    }
    // Both parts are rounded down: 75.5 seconds shows as 01:15, and the last second shows as 00:00
    // while it runs.
    const int minutes = static_cast<int>(std::floor(countdownTime / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(countdownTime, 60.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    SetText(timerText, buf);
    if (engine::Image* fill = timerFill.Get()) fill->SetFillAmount(countdownTime / timeToHide);
}

// Showing the timer starts it again from timeToHide; it does not resume. Hiding it stops the
// countdown without calling OnCountdownOver.
void LevelInterface::TimerUI(bool val) {
    Show(TimerObject, val);
    if (val) countdownTime = timeToHide;
    isTimerRunning = val;
}

void LevelInterface::MobileUI(bool val) { Show(MobileInputs, val); }
void LevelInterface::RecordScreen(bool val) { Show(RecObject, val); }
void LevelInterface::RestartButton(bool val) { Show(RestartBtn, val); }
void LevelInterface::FindingPlayersUI(bool val) { Show(FindingPlayers, val); }

// ---------------------------------------------------------------- hunt displays

Routine LevelInterface::WaitForAIToHide(int CountDown) {
    Show(WaitPanel, true);
    SetText(Counter321, std::to_string(CountDown));
    int count = CountDown;
    while (true) {
        // With CountDown 3 the panel shows 3, 2 and 1 for a second each, then "Hunt Begins" for
        // one more, four seconds in all. Zero or a negative number goes straight to the closing
        // text.
        if (count <= 0) {
            SetText(Counter321, "Hunt Begins");
            co_await engine::WaitForSeconds(1.0f);
            break;
        }
        SetText(Counter321, std::to_string(count));
        co_await engine::WaitForSeconds(1.0f);
        --count;
    }
    Show(WaitPanel, false);
}

void LevelInterface::WaitAndHideAI() { StartRoutine(WaitForAIToHide(3)); }

// Starts the hunt display afresh: empty scan gauge and all indicators back to the uncaught
// picture. ScanPanel stays up, while ScanInfo goes away after two seconds.
void LevelInterface::ScanUI() {
    Show(ScanPanel, true);
    Show(ScanInfo, true);
    if (engine::Image* scan = ScanImage.Get()) scan->SetFillAmount(0.0f);
    for (const ImageRef& ref : AICaughtEmojies) {
        if (engine::Image* image = ref.Get()) {
            image->sprite = UncaughtSprite;
            // The two pictures may differ in size, so the image is resized after each change of
            // sprite, here and in UpdateCaughtUI.
            image->SetNativeSize();
        }
    }
    StartRoutine(WaitAndAction(2.0f, [this] { Show(ScanInfo, false); }));
}

// Despite its name, timeToScan is used directly as the fill amount, so it is a fraction from 0 to
// 1 and not a number of seconds.
void LevelInterface::Scanning(float timeToScan) {
    if (engine::Image* scan = ScanImage.Get()) scan->SetFillAmount(timeToScan);
}

void LevelInterface::AbortScanning() {
    if (engine::Image* scan = ScanImage.Get()) scan->SetFillAmount(0.0f);
}

void LevelInterface::ShowDiscovered(const std::string& text) {
    Show(DiscoveredPanel, true);
    SetText(DiscoveredText, text);
    StartRoutine(WaitAndAction(1.0f, [this] { Show(DiscoveredPanel, false); }));
}

void LevelInterface::UpdateCaughtUI(int count) {
    // Catches past the indicators still count towards the win; they just have nothing to mark.
    if (count >= 1 && static_cast<size_t>(count) <= AICaughtEmojies.size()) {
        // The count is a running total starting at 1, so catch 1 marks indicator 0. Only the
        // newest indicator changes; the earlier ones rely on their own calls having marked them.
        if (engine::Image* image = AICaughtEmojies[static_cast<size_t>(count - 1)].Get()) {
            image->sprite = CaughtSprite;
            image->SetNativeSize();
        }
    }
    if (count >= 3) StartRoutine(WaitAndAction(1.5f, [this] { OpenGameEndPanel(true); }));
}

// ---------------------------------------------------------------- end of the level

void LevelInterface::LevelEndPopup(bool RoundWin) {
    // The first outcome stands: once the level has ended, a later win or loss reported here is
    // ignored.
    if (levelCompleted) return;
    levelCompleted = true;
    OpenGameEndPanel(RoundWin);
}

// Looked up anew on each call, so the figure shown and the sum paid come from the same field.
// Without a director or a level it logs the error and gives 0, which lets the buttons still work.
int LevelInterface::LevelCoinsReward() const {
    LevelDirector* director = Director();
    if (!director || !director->CurrentLevel) {
        ContentError("no level object to read the coins reward from; paying 0");
        return 0;
    }
    return director->CurrentLevel->CoinsReward;
}

void LevelInterface::OpenGameEndPanel(bool RoundWin) {
    // Every way into the end panel marks the level ended, the third catch's too: the player's
    // monster stops scanning once it reads this.
    levelCompleted = true;
    Show(GameEndScreen, true);
    if (RoundWin) {
        SetText(LevelStatusText, "Round Won");
        PlaySfx(ClipType::LevelComplete);
        ShowWidget(Claim, true);
        ShowWidget(Get2xBtn, true);
        ShowWidget(Retry, false);
        // Must follow the ShowWidget calls, because the layout depends on whether Get2xBtn is
        // active.
        LayOutCoinControls();
        UpdateCoinsUI(1.0f);
        // A level skipped after a loss opens this panel a second time, so the note about half the
        // reward has to be cleared.
        SetText(CoinsNote, "");
        ProgressionEvent("Complete");
        CheckForReward();
    } else {
        SetText(LevelStatusText, "You Were Found");
        PlaySfx(ClipType::LevelFail);
        ShowWidget(Claim, false);
        ShowWidget(Get2xBtn, false);
        ShowWidget(Retry, true);
        // The figure retry pays: half the reward in whole coins, and the note says so.
        const int reward = LevelCoinsReward();
        SetText(CoinsTxt, std::to_string(reward / 2));
        SetText(CoinsNote, "half of " + std::to_string(reward) + (reward % 2 != 0 ? ",\nrounded down" : ""));
        ProgressionEvent("Fail");
    }
    // The two hooks enclose the board: OnOutcomeShown runs when the texts and buttons are set but
    // the rows are not yet made, OnBoardBuilt when BuildBoard has returned, even if it made no
    // rows.
    OnOutcomeShown(RoundWin);
    BuildBoard();
    OnBoardBuilt();
}

void LevelInterface::BuildBoard() {
    LevelDirector* director = Director();
    // Keeps its own list of references to the directors' records; without a director the list is
    // empty and the board gets no rows.
    AllPlayerFinalData = director ? director->AllPlayers : std::vector<engine::Ref<PlayerStats>>{};
    if (!PlayerStatsTemplate) {
        ContentError("PlayerStatsTemplate missing; the result board stays empty");
        return;
    }
    for (const engine::Ref<PlayerStats>& ref : AllPlayerFinalData) {
        const PlayerStats* record = ref.Get();
        if (!record) continue;
        // The row is created under its parent first, because PlaceInGrid takes the slot from the
        // parent's child count with the new item included.
        engine::GameObject* row = engine::Object::Instantiate(*PlayerStatsTemplate, PlayerStatsTemplateParent.Get());
        PlaceInGrid(*row, PlayerStatsTemplateParent);
        auto* stats = row->GetComponent<PlayerUIStats>();
        if (!stats) {
            ContentError("PlayerStatsTemplate carries no PlayerUIStats");
            continue;
        }
        engine::Text* pid = stats->PID.Get();
        if (pid) pid->text = record->PID;
        // The emoji speaks for the hider: a caught one gets LoseEmoji, one still free gets
        // VictoryEmoji.
        if (engine::Image* emoji = stats->Emoji.Get()) emoji->sprite = record->CaughtStatus ? LoseEmoji : VictoryEmoji;
        StyleRow(*row, row->GetComponent<engine::Image>(), pid, *record);
    }
}

// The board and the prop buttons fill their parent as a grid, row by row from its top left: each new
// item goes after the items already there (as many columns as the parent's width holds).
void LevelInterface::PlaceInGrid(engine::GameObject& item, const ObjectRef& parentRef) {
    engine::GameObject* parent = parentRef.Get();
    auto* widget = item.GetComponent<engine::Widget>();
    if (!parent || !widget) return;
    constexpr float kGap = 4.0f;
    const engine::Vector2 cell = widget->sizeDelta + engine::Vector2(kGap);
    int columns = 1;
    // The last column needs no gap after it, so one gap is added to the width before dividing.
    // With cells of 96 + 4 = 100 and a width of 300, (300 + 4) / 100 gives 3 columns. A narrower
    // parent still gets one.
    if (auto* area = parent->GetComponent<engine::Widget>(); area && cell.x > 0.0f)
        columns = std::max(1, static_cast<int>((area->RectSize().x + kGap) / cell.x));
    // The item is already a child, so its slot is the count less one. With 3 columns the fifth
    // item has slot 4: column 1, row 1, moved one cell right and one down, as y grows upwards. The
    // offset is added to the position the template gave it, so this must run once per item.
    const int slot = parent->transform().childCount() - 1;
    const engine::Vector2 offset(static_cast<float>(slot % columns) * cell.x, -static_cast<float>(slot / columns) * cell.y);
    // A button's own rectangle moves with its picture's.
    for (engine::Widget* w : item.GetComponents<engine::Widget>()) w->anchoredPosition += offset;
}

// Claim and double coins share a row under the coins figure. Once double coins has paid and gone,
// Claim moves to the middle of the row they shared, so it does not stand beside an empty slot.
void LevelInterface::LayOutCoinControls() {
    engine::Button* claim = Claim.Get();
    engine::Button* twice = Get2xBtn.Get();
    if (!claim || !twice) return;
    // Claim's first position is remembered once. Later calls work from it and not from where Claim
    // stands now, so repeated calls do not make the button drift.
    if (!m_ClaimHomeKept) {
        m_ClaimHomeX = claim->anchoredPosition.x;
        m_ClaimHomeKept = true;
    }
    // With Claim at home on -100 and double coins on 100, Claim stays at -100 while both are shown
    // and moves to 0 once the other is inactive.
    const float target = twice->gameObject().activeSelf() ? m_ClaimHomeX : (m_ClaimHomeX + twice->anchoredPosition.x) / 2.0f;
    // Applied as a difference, so widgets on the same object that stand at other positions keep
    // their distance from each other.
    const float dx = target - claim->anchoredPosition.x;
    // The button's picture moves with it.
    for (engine::Widget* w : claim->gameObject().GetComponents<engine::Widget>()) w->anchoredPosition.x += dx;
}

void LevelInterface::UpdateCoinsUI(float multiplier) {
    SetText(CoinsTxt, Shortest(static_cast<float>(LevelCoinsReward()) * multiplier));
}

void LevelInterface::ProgressionEvent(const std::string& Status) {
    GameData& data = GameData::Instance();
    const ModesData* kitchen = data.GetMode(GameModes::Kitchen);
    const ModesData* lawn = data.GetMode(GameModes::Lawn);
    // Joins the two modes' levels into one running number. Both start at 1, hence the -1: Kitchen
    // 1 and Lawn 1 give Lvl_1, Kitchen 3 and Lawn 2 give Lvl_4. A mode that is not found counts as
    // level 1.
    const int n = (kitchen ? kitchen->SelectedLevel : 1) + (lawn ? lawn->SelectedLevel : 1) - 1;
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Progression", "Lvl_" + std::to_string(n), Status});
}

// ---------------------------------------------------------------- rewards

void LevelInterface::CheckForReward() {
    // A skip granted after the panel opened opens it again: its gauges move once a level.
    if (m_EnvStepRun) return;
    m_EnvStepRun = true;
    Show(EnvActionButtons, false);
    GameData& data = GameData::Instance();
    // Once the environment has been claimed or declined its gauge is not shown again, and the win
    // goes straight to the monster's.
    if (data.IsEnvironmetClaimed) {
        MonsterUnlock();
        return;
    }
    Show(EnvRewardPanel, true);
    const float p = data.EnvUnlockPercentage;
    // Each win adds half a gauge: from 0 it runs to 0.5, from 50 to 1. A stored 75 would aim for
    // 1.25, which the gauge cuts to 1 and the step below stores as 100.
    const float end = (p + 50.0f) / 100.0f;
    StartRoutine(FillRoutine(EnvFillImage, p / 100.0f, end, 2.0f, [this, end] {
        GameData& gd = GameData::Instance();
        gd.EnvUnlockPercentage += 50.0f;
        // The gauge keeps within 0..1, so a full gauge is the completed reward.
        const engine::Image* fill = EnvFillImage.Get();
        // Without a gauge image the target itself decides, so the reward can still complete.
        const bool full = fill ? fill->fillAmount() == 1.0f : end >= 1.0f;
        if (full) {
            gd.EnvUnlockPercentage = 100.0f;
            SetText(EnvUnlockPer, "100%");
            Show(EnvActionButtons, true);
        } else {
            SetText(EnvUnlockPer, Shortest(gd.EnvUnlockPercentage) + "%");
            // A gauge that is not full needs no answer from the player, so it closes by itself and
            // hands over to the monster step. A full one waits for ClaimEnvironment to do that.
            StartRoutine(WaitAndAction(1.0f, [this] {
                Show(EnvRewardPanel, false);
                MonsterUnlock();
            }));
        }
    }, EnvUnlockPer));
}

void LevelInterface::MonsterUnlock() {
    // Claiming again after an ad that did not play, or declining after it, must not step again.
    if (m_MonsterStepRun) return;
    m_MonsterStepRun = true;
    Show(MonsterActionButtons, false);
    MonsterData& roster = MonsterData::Instance();
    // Kept in a member because ClaimMonster needs the same monster later, when the player answers.
    MonsterUnlockingIndex = roster.MonsterIndex();
    // The pictures start with the second monster, so monster 1 uses picture 0.
    if (MonsterUnlockingIndex >= 0 && MonsterUnlockingIndex < MonsterCount) ShowMonsterPictures(MonsterUnlockingIndex - 1);
    // An index outside the roster means there is no monster to fill, and the panel stays hidden.
    if (MonsterUnlockingIndex >= MonsterCount || MonsterUnlockingIndex < 0) return;
    if (static_cast<size_t>(MonsterUnlockingIndex) >= roster.AllMonsters.size()) return;

    Show(MonsterRewardPanel, true);
    const int index = MonsterUnlockingIndex;
    const float p = roster.AllMonsters[static_cast<size_t>(index)].UnlockingPercentage;
    // The routine holds the index by value and looks the monster up again when the gauge has
    // finished, so it does not keep a reference into the roster for two seconds. From 0 the stored
    // values run 33, 66, then 99, which becomes 100.
    StartRoutine(FillRoutine(MonsterFillImage, p / 100.0f, (p + 33.0f) / 100.0f, 2.0f, [this, index] {
        MonsterData& md = MonsterData::Instance();
        if (static_cast<size_t>(index) >= md.AllMonsters.size()) return;
        MonsterUnlockng& monster = md.AllMonsters[static_cast<size_t>(index)];
        monster.UnlockingPercentage += 33.0f;
        SetText(MonsterUnlockPer, Shortest(monster.UnlockingPercentage) + "%");
        // Three steps of 33 complete a monster; a stored value off that grid still completes
        // once it passes 99 instead of climbing for ever.
        if (monster.UnlockingPercentage >= 99.0f) {
            if (engine::Image* fill = MonsterFillImage.Get()) fill->SetFillAmount(1.0f);
            monster.UnlockingPercentage = 100.0f;
            SetText(MonsterUnlockPer, "100%");
            monster.IsUnlocked = true;
            Show(MonsterActionButtons, true);
            MonsterData::Save();
        } else {
            MonsterData::Save();
            StartRoutine(WaitAndAction(1.0f, [this] { Show(MonsterRewardPanel, false); }));
        }
    }, MonsterUnlockPer));
}

Routine LevelInterface::FillRoutine(ImageRef lerpImage, float startAmount, float endAmount, float lerpDuration,
                               std::function<void()> OnComplete, TextRef label) {
    // The references are to the routine's own parameters, which live as long as the routine, so
    // they stay valid across the waits.
    auto step = [&lerpImage, &label](float amount) {
        engine::Image* image = lerpImage.Get();
        if (image) image->SetFillAmount(amount);
        if (!label) return;
        // The label reads the amount back from the image, so it follows the gauge's limit: a
        // target of 1.25 shows 100% and not 125%. Without an image the same limit is applied here.
        const float shown = image ? image->fillAmount() : std::clamp(amount, 0.0f, 1.0f);
        SetText(label, std::to_string(std::lround(shown * 100.0f)) + "%");
    };
    float elapsed = 0.0f;
    while (elapsed < lerpDuration) {
        const float c = std::clamp(elapsed / lerpDuration, 0.0f, 1.0f);
        // Halfway from 0.5 to 1.0, after one of two seconds, the amount is 0.5 + 0.5 * 0.5 = 0.75
        // and the label reads 75%.
        step(startAmount + c * (endAmount - startAmount));
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends without drawing the final amount, so it is set here. It must come before
    // OnComplete, which reads the gauge to decide whether it is full.
    step(endAmount);
    if (OnComplete) OnComplete();
}

Routine LevelInterface::WaitAndAction(float waitTime, std::function<void()> action) {
    co_await engine::WaitForSeconds(waitTime);
    if (action) action();
}

// ---------------------------------------------------------------- controls

void LevelInterface::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
    AdsManager::ShowInterstitial("GamePlay_Pause");
    engine::AudioListener::SetPause(true);
}

void LevelInterface::ResumeGame() {
    // Sound comes back in either case, but time stays stopped as long as HoldsLevel() says the
    // level is being held.
    engine::Time::SetTimeScale(HoldsLevel() ? 0.0f : 1.0f);
    engine::AudioListener::SetPause(false);
}

void LevelInterface::RetryLevel() {
    // PauseGame may have left the time scale at 0. The methods that leave or reload the scene set
    // it back first, so the next one does not start frozen.
    engine::Time::SetTimeScale(1.0f);
    AdsManager::ShowInterstitial("GamePlay_Restart");
    ProgressionEvent("Restart");
    SceneHandler::ReloadActiveScene();
}

void LevelInterface::RetryOnFailed() {
    engine::Time::SetTimeScale(1.0f);
    GameData& data = GameData::Instance();
    // Pays the half that the lost panel shows, then restarts through RetryLevel, which also shows
    // its ad and sends the "Restart" event.
    data.Coins = engine::AddClamped(data.Coins, LevelCoinsReward() / 2);
    // Saved at once: quitting before the next save must not lose what was paid.
    GameData::Save();
    RetryLevel();
}

void LevelInterface::LoadMainMenu() {
    engine::Time::SetTimeScale(1.0f);
    GameData& data = GameData::Instance();
    {
        // The reward, the level count and the next level reach the store together.
        engine::PlayerPrefs::Transaction together;
        // This is where the reward for a win is paid. After DoubleCoinsReward it is the second
        // payment of the same sum.
        data.Coins = engine::AddClamped(data.Coins, LevelCoinsReward());
        bool modeCompleted = false;
        data.ActiveLevelCompleted(modeCompleted);
        // ModeSwitch has already selected the next level when it returns true, so selecting it
        // here as well would skip one.
        if (!ModeSwitch()) data.SelectNextLevel();
        GameData::Save();
    }
    PlaySfx(ClipType::CoinsCollect);
    SceneHandler::LoadScene(AllScenes::MainMenu);
}

// Changes between Kitchen and Lawn after every even level: finishing level 1 stays in the mode,
// finishing level 2 changes it. The next level is selected while SelectedMode still names the mode
// being left.
bool LevelInterface::ModeSwitch() {
    GameData& data = GameData::Instance();
    const ModesData* mode = data.ActiveMode();
    if (!mode || mode->SelectedLevel % 2 != 0) return false;
    data.SelectNextLevel();
    data.SelectedMode = data.SelectedMode == GameModes::Kitchen ? GameModes::Lawn : GameModes::Kitchen;
    return true;
}

void LevelInterface::LoadNextLevel() {
    engine::Time::SetTimeScale(1.0f);
    GameData::Instance().SelectNextLevel();
    GameData::Save();
    AdsManager::HideMREC();
    SceneHandler::ReloadActiveScene();
}

void LevelInterface::ResetGame() {
    engine::Time::SetTimeScale(1.0f);
    if (ModesData* mode = GameData::Instance().ActiveMode()) mode->SelectedLevel = 1;
    GameData::Save();
    SceneHandler::LoadScene(AllScenes::Kitchen);
}

// Rewards arrive on a later frame, possibly after this scene has gone: they hold a handle.
void LevelInterface::DoubleCoinsReward() {
    AdsManager::ShowRewarded(
        [self = engine::Ref<LevelInterface>(this)] {
            LevelInterface* ui = self.Get();
            if (!ui) return;
            GameData& data = GameData::Instance();
            // Adds the reward only once, although the panel then shows twice the figure: for 50
            // coins, 50 are paid here and the other 50 by LoadMainMenu.
            data.Coins = engine::AddClamped(data.Coins, ui->LevelCoinsReward());
            GameData::Save();
            ui->UpdateCoinsUI(2.0f);
            ShowWidget(ui->Get2xBtn, false);
            // Runs after Get2xBtn is hidden, so the layout sees it inactive and centres Claim.
            ui->LayOutCoinControls();
            SetText(ui->CoinsNote, "doubled");
        },
        "GamePlay_DoubleCoins");
}

// Opens the end panel directly, as LevelEndPopup would refuse a skip granted after the level has
// been lost.
void LevelInterface::SkipLevel() {
    AdsManager::ShowRewarded(
        [self = engine::Ref<LevelInterface>(this)] {
            LevelInterface* ui = self.Get();
            if (!ui) return;
            ui->levelCompleted = true;
            ui->OpenGameEndPanel(true);
        },
        "GamePlay_SkipLevel");
}

// Either answer ends the environment reward for good by setting IsEnvironmetClaimed. With an ad
// this happens only when the reward arrives; if it does not, the panel stays and the player can
// still decline.
void LevelInterface::ClaimEnvironment(bool val) {
    if (val) {
        AdsManager::ShowRewarded(
            [self = engine::Ref<LevelInterface>(this)] {
                LevelInterface* ui = self.Get();
                if (!ui) return;
                Show(ui->EnvRewardPanel, false);
                GameData::Instance().IsEnvironmetClaimed = true;
                // Paid for with an ad: keep it even if the level is never claimed.
                GameData::Save();
            },
            "GamePlay_EnvClaim");
        // Does not wait for the ad, so the monster's gauge moves whether or not the reward comes.
        // Answering a second time is harmless, since MonsterUnlock steps once.
        MonsterUnlock();
        GameData::Save();
        return;
    }
    Show(EnvRewardPanel, false);
    GameData::Instance().IsEnvironmetClaimed = true;
    MonsterUnlock();
    GameData::Save();
}

// Both answers use the index stored by MonsterUnlock, which has already marked the monster
// unlocked and saved it. With an ad the panel closes only when the reward arrives.
void LevelInterface::ClaimMonster(bool val) {
    if (val) {
        AdsManager::ShowRewarded(
            [self = engine::Ref<LevelInterface>(this)] {
                LevelInterface* ui = self.Get();
                if (!ui) return;
                Show(ui->MonsterRewardPanel, false);
                MonsterData::Instance().Claim(ui->MonsterUnlockingIndex);
            },
            "GamePlay_MosnterClaim");
        return;
    }
    Show(MonsterRewardPanel, false);
    MonsterData::Instance().Unlock(MonsterUnlockingIndex);
}

// Base and fill get the same picture, so the gauge fills up over its own outline. The error names
// the monster's index, which is one more than the picture's.
void LevelInterface::ShowMonsterPictures(int picture) {
    if (picture >= 0 && static_cast<size_t>(picture) < MonsterFillBase.size()) {
        if (engine::Image* base = MonsterBaseImage.Get()) base->sprite = MonsterFillBase[static_cast<size_t>(picture)];
        if (engine::Image* fill = MonsterFillImage.Get()) fill->sprite = MonsterFillBase[static_cast<size_t>(picture)];
    } else {
        ContentError("MonsterFillBase has no picture for monster " + std::to_string(picture + 1));
    }
}

void LevelInterface::FadeRoutine(float duration, float interval, std::function<void()> onInterval) {
    ScreenFadeX* fade = ScreenFade.Get();
    if (!fade) {
        ContentError("no ScreenFade to fade with");
        return;
    }
    // The fade covers the screen in black; onInterval is handed on to it and is dropped if there
    // is no ScreenFade.
    fade->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    fade->InOut(duration, true, interval, 1.0f, std::move(onInterval), nullptr);
}

// ---------------------------------------------------------------- control bindings

const std::vector<std::string>& LevelInterface::SharedControlNames() {
    static const std::vector<std::string> names(std::begin(kControlNames), std::end(kControlNames));
    return names;
}

std::vector<LevelInterface::ButtonRef> LevelInterface::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

// Before BindControls has run the buttons are only stored, and bound there with the rest.
// Afterwards new buttons are bound at once, as BindControls does not run again for them.
void LevelInterface::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = buttons;
    if (!m_ControlsBound) return;  // bound together in Awake
    for (const ButtonRef& ref : buttons)
        if (engine::Button* b = ref.Get()) BindButton(*b, control);
}

void LevelInterface::BindButton(engine::Button& button, const std::string& control) {
    // The listener belongs to the button and may outlive this component, so it holds a handle and
    // does nothing once the component has gone.
    button.onClick.AddListener([self = engine::Ref<LevelInterface>(this), control] {
        if (LevelInterface* ui = self.Get()) ui->RunControl(control);
    });
}

void LevelInterface::BindToggles(const std::vector<ObjectRef>& pairs, bool show) {
    // The list is flat: button, panel, button, panel. A last entry without a partner is ignored,
    // and so is a pair whose first object carries no Button.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        engine::Button* button = pairs[i] ? pairs[i]->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener([panel = pairs[i + 1], show] { Show(panel, show); });
    }
}

// Meant to run once, from PrepareScreen: each run adds listeners, so a second one would make every
// click act twice.
void LevelInterface::BindControls() {
    m_ControlsBound = true;
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get()) BindButton(*b, control);
    BindToggles(ShowOnClick, true);
    BindToggles(HideOnClick, false);
}

// The result tells whether the name was one of the shared controls; an unknown name changes
// nothing.
bool LevelInterface::RunControl(const std::string& control) {
    if (control == "PauseGame()") PauseGame();
    else if (control == "ResumeGame()") ResumeGame();
    else if (control == "RetryLevel()") RetryLevel();
    else if (control == "RetryOnFailed()") RetryOnFailed();
    else if (control == "LoadMainMenu()") LoadMainMenu();
    else if (control == "LoadNextLevel()") LoadNextLevel();
    else if (control == "ResetGame()") ResetGame();
    else if (control == "DoubleCoinsReward()") DoubleCoinsReward();
    else if (control == "SkipLevel()") SkipLevel();
    else if (control == "ClaimEnvironment(true)") ClaimEnvironment(true);
    else if (control == "ClaimEnvironment(false)") ClaimEnvironment(false);
    else if (control == "ClaimMonster(true)") ClaimMonster(true);
    else if (control == "ClaimMonster(false)") ClaimMonster(false);
    else if (control == "WaitAndHideAI()") WaitAndHideAI();
    else return false;
    return true;
}
