#include "game/level/UIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/data/Monsters.h"
#include "game/data/RatingPromptCalls.h"
#include "game/level/GamePlayHandler.h"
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

constexpr const char* kControlNames[] = {
    "PauseGame()",         "ResumeGame()",           "RetryLevel()",           "RetryOnFailed()",
    "LoadMainMenu()",      "LoadNextLevel()",        "ResetGame()",            "DoubleCoinsReward()",
    "SkipLevel()",         "ClaimEnvironment(true)", "ClaimEnvironment(false)", "ClaimMonster(true)",
    "ClaimMonster(false)", "AbortRoleSelection()",   "WaitAndHideAI()",
};

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}

template <class W>
void ShowWidget(const engine::Ref<W>& w, bool on) {
    if (W* widget = w.Get()) widget->gameObject().SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

void PlaySfx(ClipType clip) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFXOneShot(clip);
}

// The shortest decimal form that reads back as the same float: 50, 12.5, 100.
std::string Shortest(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

void ContentError(const std::string& what) { engine::Log::Error("UIManager: " + what); }

const bool kRegistered = [] {
    auto fields = engine::ComponentRegistry::Declare<UIManager>("UIManager");
    fields.Object("GameEndScreen", &UIManager::GameEndScreen)
        .Template("PlayerStatsTemplate", &UIManager::PlayerStatsTemplate)
        .Point("PlayerStatsTemplateParent", &UIManager::PlayerStatsTemplateParent)
        .Ref("LevelStatusText", &UIManager::LevelStatusText)
        .Ref("LevelRewardText", &UIManager::LevelRewardText)
        .Ref("RewardedCoinsBtn", &UIManager::RewardedCoinsBtn)
        .Ref("RewardedCoinsText", &UIManager::RewardedCoinsText)
        .Ref("LevelTotalCoins", &UIManager::LevelTotalCoins)
        .Field("VictorySprite", &UIManager::VictorySprite)
        .String("PlayerEmojiColor", &UIManager::PlayerEmojiColor)
        .Field("LoseSprite", &UIManager::LoseSprite)
        .String("VictoryEmoji", &UIManager::VictoryEmoji)
        .String("LoseEmoji", &UIManager::LoseEmoji)
        .Ref("AllPlayerFinalData", &UIManager::AllPlayerFinalData)
        .Object("DiscoveredPanel", &UIManager::DiscoveredPanel)
        .Ref("DiscoveredImage", &UIManager::DiscoveredImage)
        .Ref("DiscoveredText", &UIManager::DiscoveredText)
        .Object("MobileInputs", &UIManager::MobileInputs)
        .Ref("joyStick", &UIManager::joyStick)
        .Object("FindingPlayers", &UIManager::FindingPlayers)
        .Object("TimerObject", &UIManager::TimerObject)
        .Object("RecObject", &UIManager::RecObject)
        .Object("HideBtn", &UIManager::HideBtn)
        .Object("RestartBtn", &UIManager::RestartBtn)
        .Ref("timerText", &UIManager::timerText)
        .Ref("timerFill", &UIManager::timerFill)
        .Float("timeToHide", &UIManager::timeToHide)
        .Float("countdownTime", &UIManager::countdownTime)
        .Bool("isTimerRunning", &UIManager::isTimerRunning)
        .Ref("ScreenFade", &UIManager::ScreenFade)
        .Ref("Get2xBtn", &UIManager::Get2xBtn)
        .Ref("CoinsTxt", &UIManager::CoinsTxt)
        .Ref("Claim", &UIManager::Claim)
        .Ref("Retry", &UIManager::Retry)
        .Object("EnvRewardPanel", &UIManager::EnvRewardPanel)
        .Ref("EnvFillImage", &UIManager::EnvFillImage)
        .Ref("EnvUnlockPer", &UIManager::EnvUnlockPer)
        .Object("EnvActionButtons", &UIManager::EnvActionButtons)
        .Object("MonsterRewardPanel", &UIManager::MonsterRewardPanel)
        .Ref("MonsterBaseImage", &UIManager::MonsterBaseImage)
        .Ref("MonsterFillImage", &UIManager::MonsterFillImage)
        .Field("MonsterFillBase", &UIManager::MonsterFillBase)
        .Ref("MonsterUnlockPer", &UIManager::MonsterUnlockPer)
        .Object("MonsterActionButtons", &UIManager::MonsterActionButtons)
        .Int("MonsterUnlockingIndex", &UIManager::MonsterUnlockingIndex)
        .Object("WaitPanel", &UIManager::WaitPanel)
        .Ref("Counter321", &UIManager::Counter321)
        .Object("ScanPanel", &UIManager::ScanPanel)
        .Object("ScanInfo", &UIManager::ScanInfo)
        .Ref("ScanImage", &UIManager::ScanImage)
        .Ref("AICaughtEmojies", &UIManager::AICaughtEmojies)
        .String("UncaughtSprite", &UIManager::UncaughtSprite)
        .String("CaughtSprite", &UIManager::CaughtSprite)
        .Object("ChooseRolePanel", &UIManager::ChooseRolePanel)
        .Template("ChooseProp", &UIManager::ChooseProp)
        .Field("PropsSprites", &UIManager::PropsSprites)
        .Point("ChoosePropParent", &UIManager::ChoosePropParent)
        .Ref("MonsterIcon", &UIManager::MonsterIcon)
        .Field("MonsterSprites", &UIManager::MonsterSprites)
        .Bool("levelCompleted", &UIManager::levelCompleted)
        .Int("MonsterIndex", &UIManager::MonsterIndex);
    // A control's clicks: the buttons that call the handler of that name.
    for (const std::string& control : UIManager::ControlNames())
        fields.Property<std::vector<UIManager::ButtonRef>>(
            control, [control](const UIManager& ui) { return ui.BoundControls(control); },
            [control](UIManager& ui, const std::vector<UIManager::ButtonRef>& buttons) {
                ui.SetBoundControls(control, buttons);
            });
    fields.Object("ShowOnClick", &UIManager::ShowOnClick).Object("HideOnClick", &UIManager::HideOnClick);
    // What the operations rely on, found at load rather than in the middle of a level.
    fields.Validate([](UIManager& ui) -> std::string {
        std::string missing;
        auto need = [&missing](bool present, const char* name) {
            if (!present) missing += std::string(missing.empty() ? "" : ", ") + name;
        };
        need(bool(ui.GameEndScreen), "GameEndScreen");
        need(bool(ui.PlayerStatsTemplate), "PlayerStatsTemplate");
        need(bool(ui.PlayerStatsTemplateParent), "PlayerStatsTemplateParent");
        need(bool(ui.LevelStatusText), "LevelStatusText");
        need(bool(ui.DiscoveredPanel), "DiscoveredPanel");
        need(bool(ui.DiscoveredText), "DiscoveredText");
        need(bool(ui.MobileInputs), "MobileInputs");
        need(bool(ui.joyStick), "joyStick");
        need(bool(ui.TimerObject), "TimerObject");
        need(bool(ui.timerText), "timerText");
        need(bool(ui.timerFill), "timerFill");
        need(bool(ui.Get2xBtn), "Get2xBtn");
        need(bool(ui.CoinsTxt), "CoinsTxt");
        need(bool(ui.Claim), "Claim");
        need(bool(ui.Retry), "Retry");
        need(bool(ui.EnvRewardPanel), "EnvRewardPanel");
        need(bool(ui.EnvFillImage), "EnvFillImage");
        need(bool(ui.EnvUnlockPer), "EnvUnlockPer");
        need(bool(ui.MonsterRewardPanel), "MonsterRewardPanel");
        need(bool(ui.MonsterFillImage), "MonsterFillImage");
        need(bool(ui.MonsterUnlockPer), "MonsterUnlockPer");
        need(bool(ui.WaitPanel), "WaitPanel");
        need(bool(ui.Counter321), "Counter321");
        need(bool(ui.ScanPanel), "ScanPanel");
        need(bool(ui.ScanImage), "ScanImage");
        need(bool(ui.ChooseRolePanel), "ChooseRolePanel");
        need(bool(ui.ChooseProp), "ChooseProp");
        need(bool(ui.ChoosePropParent), "ChoosePropParent");
        std::string problem = missing.empty() ? "" : "missing " + missing;
        auto add = [&problem](const std::string& p) { problem += (problem.empty() ? "" : "; ") + p; };
        if (ui.AICaughtEmojies.size() < 3) add("AICaughtEmojies needs at least 3 images, one per catch to report");
        for (const auto& img : ui.AICaughtEmojies)
            if (!img) add("AICaughtEmojies holds an empty entry");
        if (ui.MonsterFillBase.size() < static_cast<size_t>(MonsterCount - 1))
            add("MonsterFillBase needs a picture for each monster 1 to 4");
        if (ui.PropsSprites.size() < static_cast<size_t>(AllPropsCount))
            add("PropsSprites needs a picture for each of the 33 props");
        if (ui.MonsterSprites.size() < static_cast<size_t>(MonsterCount))
            add("MonsterSprites needs a picture for each of the 5 monsters");
        if (ui.timeToHide < 0.0f) add("timeToHide must not be negative");
        for (const auto* pairs : {&ui.ShowOnClick, &ui.HideOnClick}) {
            if (pairs->size() % 2 != 0) add("ShowOnClick and HideOnClick hold pairs of (button, panel)");
            for (size_t i = 0; i + 1 < pairs->size(); i += 2)
                if (!(*pairs)[i] || !(*pairs)[i]->GetComponent<engine::Button>())
                    add("ShowOnClick and HideOnClick: entry " + std::to_string(i) + " is not a button");
        }
        return problem;
    });
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- scene call-backs

void UIManager::Awake() {
    Register(this);
    // The gauges show part of themselves whatever the layout says.
    for (const ImageRef* gauge : {&timerFill, &EnvFillImage, &MonsterFillImage, &ScanImage})
        if (engine::Image* image = gauge->Get()) image->type = engine::ImageType::Filled;
    BindControls();
}

void UIManager::Start() {
    AdsManager::ShowBanner();
    Show(FindingPlayers, false);
    Show(TimerObject, false);
    Show(RecObject, false);
    Show(HideBtn, false);
    Show(RestartBtn, false);
    isTimerRunning = false;
    countdownTime = timeToHide;
    ProgressionEvent("Start");
    Show(MobileInputs, false);
}

void UIManager::Update() {
    // The role panel holds the level until a role is chosen or the panel is closed.
    if (RolePanelOpen() && engine::Time::timeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
    UpdateTimerDisplay();
}

bool UIManager::RolePanelOpen() const {
    const engine::GameObject* panel = ChooseRolePanel.Get();
    return panel && panel->activeInHierarchy();
}

// ---------------------------------------------------------------- hide countdown

void UIManager::UpdateTimerDisplay() {
    if (!isTimerRunning) return;
    countdownTime -= engine::Time::deltaTime();
    if (countdownTime <= 0.0f) {
        countdownTime = 0.0f;
        isTimerRunning = false;
        DisabelJoyStick();
        if (GamePlayHandler* director = GamePlayHandler::Instance()) {
            director->SwitchPlayerToProps(true);
            director->InstantiateMonster();
        } else {
            ContentError("the hide countdown ended in a scene without a GamePlayHandler");
        }
    }
    const int minutes = static_cast<int>(std::floor(countdownTime / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(countdownTime, 60.0f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    SetText(timerText, buf);
    if (engine::Image* fill = timerFill.Get()) fill->SetFillAmount(countdownTime / timeToHide);
}

void UIManager::DisabelJoyStick() {
    // The player's character stops as if the finger had been lifted.
    if (engine::Joystick* stick = joyStick.Get()) stick->Release();
}

void UIManager::TimerUI(bool val) {
    Show(TimerObject, val);
    if (val) countdownTime = timeToHide;
    isTimerRunning = val;
}

void UIManager::MobileUI(bool val) { Show(MobileInputs, val); }
void UIManager::HideButton(bool val) { Show(HideBtn, val); }
void UIManager::RecordScreen(bool val) { Show(RecObject, val); }
void UIManager::RestartButton(bool val) { Show(RestartBtn, val); }
void UIManager::FindingPlayersUI(bool val) { Show(FindingPlayers, val); }

// ---------------------------------------------------------------- role panel

void UIManager::RoleSelection() {
    Show(ChooseRolePanel, true);
    const int selected = MonsterData::Instance().SelectedMonster;
    MonsterIndex = selected;
    if (selected >= 0 && static_cast<size_t>(selected) < MonsterSprites.size()) {
        if (engine::Image* icon = MonsterIcon.Get()) icon->sprite = MonsterSprites[static_cast<size_t>(selected)];
    } else {
        ContentError("MonsterSprites has no picture for monster " + std::to_string(selected));
    }
}

engine::Button* UIManager::ChooseRoleBtns(AllProps PropType) {
    if (!ChooseProp) {
        ContentError("ChooseProp template missing; no prop button made");
        return nullptr;
    }
    const std::string name(ToString(PropType));
    engine::GameObject* button = engine::Object::Instantiate(*ChooseProp, ChoosePropParent.Get());
    button->name = name;
    PlaceInGrid(*button, ChoosePropParent);
    engine::Transform& t = button->transform();
    if (t.childCount() >= 2) {
        if (auto* image = t.GetChild(0)->gameObject().GetComponent<engine::Image>()) {
            const auto index = static_cast<size_t>(PropType);
            if (index < PropsSprites.size())
                image->sprite = PropsSprites[index];
            else
                ContentError("PropsSprites has no picture for " + name);
        }
        if (auto* text = t.GetChild(1)->gameObject().GetComponent<engine::Text>()) text->text = name;
    } else {
        ContentError("ChooseProp needs an image as its first child and a text as its second");
    }
    return button->GetComponent<engine::Button>();
}

void UIManager::AbortRoleSelection() {
    engine::Time::SetTimeScale(1.0f);
    Show(ChooseRolePanel, false);
}

// ---------------------------------------------------------------- hunt displays

Routine UIManager::WaitForAIToHide(int CountDown) {
    Show(WaitPanel, true);
    SetText(Counter321, std::to_string(CountDown));
    int count = CountDown;
    while (true) {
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

void UIManager::WaitAndHideAI() { StartRoutine(WaitForAIToHide(3)); }

void UIManager::ScanUI() {
    Show(ScanPanel, true);
    Show(ScanInfo, true);
    if (engine::Image* scan = ScanImage.Get()) scan->SetFillAmount(0.0f);
    for (const ImageRef& ref : AICaughtEmojies) {
        if (engine::Image* image = ref.Get()) {
            image->sprite = UncaughtSprite;
            image->SetNativeSize();
        }
    }
    StartRoutine(WaitAndAction(2.0f, [this] { Show(ScanInfo, false); }));
}

void UIManager::Scanning(float timeToScan) {
    if (engine::Image* scan = ScanImage.Get()) scan->SetFillAmount(timeToScan);
}

void UIManager::AbortScanning() {
    if (engine::Image* scan = ScanImage.Get()) scan->SetFillAmount(0.0f);
}

void UIManager::UpdateCaughtUI(int count) {
    // Catches past the indicators still count towards the win; they just have nothing to mark.
    if (count >= 1 && static_cast<size_t>(count) <= AICaughtEmojies.size()) {
        if (engine::Image* image = AICaughtEmojies[static_cast<size_t>(count - 1)].Get()) {
            image->sprite = CaughtSprite;
            image->SetNativeSize();
        }
    }
    if (count >= 3) StartRoutine(WaitAndAction(1.5f, [this] { OpenGameEndPanel(true); }));
}

void UIManager::PlayerDiscovered(std::string PID, Picture IDPhoto) {
    Show(DiscoveredPanel, true);
    if (engine::Image* image = DiscoveredImage.Get()) image->sprite = std::move(IDPhoto);
    SetText(DiscoveredText, PID + "\nEliminated");
    StartRoutine(WaitAndAction(1.0f, [this] { Show(DiscoveredPanel, false); }));
}

// ---------------------------------------------------------------- end of the level

void UIManager::LevelEndPopup(bool RoundWin) {
    if (levelCompleted) return;
    levelCompleted = true;
    OpenGameEndPanel(RoundWin);
}

int UIManager::LevelCoinsReward() const {
    GamePlayHandler* director = GamePlayHandler::Instance();
    if (!director || !director->CurrentLevel) {
        ContentError("no level object to read the coins reward from; paying 0");
        return 0;
    }
    return director->CurrentLevel->CoinsReward;
}

void UIManager::OpenGameEndPanel(bool RoundWin) {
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
        UpdateCoinsUI(1.0f);
        ProgressionEvent("Complete");
        CheckForReward();
        if (engine::PlayerPrefs::GetInt("rateUs", 0) != 0)
            AdsManager::ShowInterstitial("GamePlay_GameEnd");
        else
            RatingPromptCalls::ShowFakeRatingPanel();
    } else {
        SetText(LevelStatusText, "You Were Found");
        PlaySfx(ClipType::LevelFail);
        ShowWidget(Claim, false);
        ShowWidget(Get2xBtn, false);
        ShowWidget(Retry, true);
        // The figure retry pays: half the reward in whole coins.
        SetText(CoinsTxt, std::to_string(LevelCoinsReward() / 2));
        ProgressionEvent("Fail");
        AdsManager::ShowInterstitial("GamePlay_GameEnd");
    }
    engine::PlayerPrefs::SetInt("Gamelaunchid", engine::PlayerPrefs::GetInt("Gamelaunchid", 0) + 1);

    GamePlayHandler* director = GamePlayHandler::Instance();
    AllPlayerFinalData = director ? director->AllPlayers : std::vector<engine::Ref<PlayerStats>>{};
    if (!PlayerStatsTemplate) {
        ContentError("PlayerStatsTemplate missing; the result board stays empty");
        return;
    }
    for (const engine::Ref<PlayerStats>& ref : AllPlayerFinalData) {
        const PlayerStats* record = ref.Get();
        if (!record) continue;
        engine::GameObject* row = engine::Object::Instantiate(*PlayerStatsTemplate, PlayerStatsTemplateParent.Get());
        PlaceInGrid(*row, PlayerStatsTemplateParent);
        auto* stats = row->GetComponent<PlayerUIStats>();
        auto* background = row->GetComponent<engine::Image>();
        if (!stats) {
            ContentError("PlayerStatsTemplate carries no PlayerUIStats");
            continue;
        }
        engine::Text* pid = stats->PID.Get();
        engine::Image* emoji = stats->Emoji.Get();
        if (pid) pid->text = record->PID;
        if (background) background->color = record->CaughtStatus ? LoseSprite : VictorySprite;
        if (emoji) emoji->sprite = record->CaughtStatus ? LoseEmoji : VictoryEmoji;
        if (pid && pid->text == "YOU") {
            pid->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
            pid->outline = true;
            pid->shadow = true;
            if (background) background->sprite = PlayerEmojiColor;
            row->transform().SetLocalScale(engine::Vector3(1.02f, 1.02f, 1.02f));
        }
    }
}

// The board and the prop buttons fill their parent as a grid, row by row from its top left: each new
// item goes after the items already there (as many columns as the parent's width holds).
void UIManager::PlaceInGrid(engine::GameObject& item, const ObjectRef& parentRef) {
    engine::GameObject* parent = parentRef.Get();
    auto* widget = item.GetComponent<engine::Widget>();
    if (!parent || !widget) return;
    constexpr float kGap = 4.0f;
    const engine::Vector2 cell = widget->sizeDelta + engine::Vector2(kGap);
    int columns = 1;
    if (auto* area = parent->GetComponent<engine::Widget>(); area && cell.x > 0.0f)
        columns = std::max(1, static_cast<int>((area->RectSize().x + kGap) / cell.x));
    const int slot = parent->transform().childCount() - 1;
    const engine::Vector2 offset(static_cast<float>(slot % columns) * cell.x, -static_cast<float>(slot / columns) * cell.y);
    // A button's own rectangle moves with its picture's.
    for (engine::Widget* w : item.GetComponents<engine::Widget>()) w->anchoredPosition += offset;
}

void UIManager::UpdateCoinsUI(float multiplier) {
    SetText(CoinsTxt, Shortest(static_cast<float>(LevelCoinsReward()) * multiplier));
}

void UIManager::ProgressionEvent(const std::string& Status) {
    GameData& data = GameData::Instance();
    const ModesData* kitchen = data.GetMode(GameModes::Kitchen);
    const ModesData* lawn = data.GetMode(GameModes::Lawn);
    const int n = (kitchen ? kitchen->SelectedLevel : 1) + (lawn ? lawn->SelectedLevel : 1) - 1;
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"Progression", "Lvl_" + std::to_string(n), Status});
}

// ---------------------------------------------------------------- rewards

void UIManager::CheckForReward() {
    // A skip granted after the panel opened opens it again: its gauges move once a level.
    if (m_EnvStepRun) return;
    m_EnvStepRun = true;
    Show(EnvActionButtons, false);
    GameData& data = GameData::Instance();
    if (data.IsEnvironmetClaimed) {
        MonsterUnlock();
        return;
    }
    Show(EnvRewardPanel, true);
    const float p = data.EnvUnlockPercentage;
    const float end = (p + 50.0f) / 100.0f;
    StartRoutine(FillRoutine(EnvFillImage, p / 100.0f, end, 2.0f, [this, end] {
        GameData& gd = GameData::Instance();
        gd.EnvUnlockPercentage += 50.0f;
        // The gauge keeps within 0..1, so a full gauge is the completed reward.
        const engine::Image* fill = EnvFillImage.Get();
        const bool full = fill ? fill->fillAmount() == 1.0f : end >= 1.0f;
        if (full) {
            gd.EnvUnlockPercentage = 100.0f;
            SetText(EnvUnlockPer, "100%");
            Show(EnvActionButtons, true);
        } else {
            SetText(EnvUnlockPer, Shortest(gd.EnvUnlockPercentage) + "%");
            StartRoutine(WaitAndAction(1.0f, [this] {
                Show(EnvRewardPanel, false);
                MonsterUnlock();
            }));
        }
    }));
}

void UIManager::MonsterUnlock() {
    // Claiming again after an ad that did not play, or declining after it, must not step again.
    if (m_MonsterStepRun) return;
    m_MonsterStepRun = true;
    Show(MonsterActionButtons, false);
    MonsterData& roster = MonsterData::Instance();
    MonsterUnlockingIndex = roster.MonsterIndex();
    if (MonsterUnlockingIndex >= 0 && MonsterUnlockingIndex < MonsterCount) {
        const int picture = MonsterUnlockingIndex - 1;
        if (picture >= 0 && static_cast<size_t>(picture) < MonsterFillBase.size()) {
            if (engine::Image* base = MonsterBaseImage.Get()) base->sprite = MonsterFillBase[static_cast<size_t>(picture)];
            if (engine::Image* fill = MonsterFillImage.Get()) fill->sprite = MonsterFillBase[static_cast<size_t>(picture)];
        } else {
            ContentError("MonsterFillBase has no picture for monster " + std::to_string(MonsterUnlockingIndex));
        }
    }
    if (MonsterUnlockingIndex >= MonsterCount || MonsterUnlockingIndex < 0) return;
    if (static_cast<size_t>(MonsterUnlockingIndex) >= roster.AllMonsters.size()) return;

    Show(MonsterRewardPanel, true);
    const int index = MonsterUnlockingIndex;
    const float p = roster.AllMonsters[static_cast<size_t>(index)].UnlockingPercentage;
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
    }));
}

Routine UIManager::FillRoutine(ImageRef lerpImage, float startAmount, float endAmount, float lerpDuration,
                               std::function<void()> OnComplete) {
    float elapsed = 0.0f;
    while (elapsed < lerpDuration) {
        const float c = std::clamp(elapsed / lerpDuration, 0.0f, 1.0f);
        if (engine::Image* image = lerpImage.Get()) image->SetFillAmount(startAmount + c * (endAmount - startAmount));
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    if (engine::Image* image = lerpImage.Get()) image->SetFillAmount(endAmount);
    if (OnComplete) OnComplete();
}

Routine UIManager::WaitAndAction(float waitTime, std::function<void()> action) {
    co_await engine::WaitForSeconds(waitTime);
    if (action) action();
}

// ---------------------------------------------------------------- controls

void UIManager::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
    AdsManager::ShowInterstitial("GamePlay_Pause");
    engine::AudioListener::SetPause(true);
}

void UIManager::ResumeGame() {
    engine::Time::SetTimeScale(RolePanelOpen() ? 0.0f : 1.0f);
    engine::AudioListener::SetPause(false);
}

void UIManager::RetryLevel() {
    engine::Time::SetTimeScale(1.0f);
    AdsManager::ShowInterstitial("GamePlay_Restart");
    ProgressionEvent("Restart");
    SceneHandler::ReloadActiveScene();
}

void UIManager::RetryOnFailed() {
    engine::Time::SetTimeScale(1.0f);
    GameData::Instance().Coins += LevelCoinsReward() / 2;
    // Saved at once: quitting before the next save must not lose what was paid.
    GameData::Save();
    RetryLevel();
}

void UIManager::LoadMainMenu() {
    engine::Time::SetTimeScale(1.0f);
    GameData& data = GameData::Instance();
    data.Coins += LevelCoinsReward();
    bool modeCompleted = false;
    data.ActiveLevelCompleted(modeCompleted);
    if (!ModeSwitch()) data.SelectNextLevel();
    GameData::Save();
    PlaySfx(ClipType::CoinsCollect);
    SceneHandler::LoadScene(AllScenes::MainMenu);
}

bool UIManager::ModeSwitch() {
    GameData& data = GameData::Instance();
    const ModesData* mode = data.ActiveMode();
    if (!mode || mode->SelectedLevel % 2 != 0) return false;
    data.SelectNextLevel();
    data.SelectedMode = data.SelectedMode == GameModes::Kitchen ? GameModes::Lawn : GameModes::Kitchen;
    return true;
}

void UIManager::LoadNextLevel() {
    engine::Time::SetTimeScale(1.0f);
    GameData::Instance().SelectNextLevel();
    GameData::Save();
    AdsManager::HideMREC();
    SceneHandler::ReloadActiveScene();
}

void UIManager::ResetGame() {
    engine::Time::SetTimeScale(1.0f);
    if (ModesData* mode = GameData::Instance().ActiveMode()) mode->SelectedLevel = 1;
    GameData::Save();
    SceneHandler::LoadScene(AllScenes::Kitchen);
}

// Rewards arrive on a later frame, possibly after this scene has gone: they hold a handle.
void UIManager::DoubleCoinsReward() {
    AdsManager::ShowRewarded(
        [self = engine::Ref<UIManager>(this)] {
            UIManager* ui = self.Get();
            if (!ui) return;
            GameData::Instance().Coins += ui->LevelCoinsReward();
            GameData::Save();
            ui->UpdateCoinsUI(2.0f);
            ShowWidget(ui->Get2xBtn, false);
        },
        "GamePlay_DoubleCoins");
}

void UIManager::SkipLevel() {
    AdsManager::ShowRewarded(
        [self = engine::Ref<UIManager>(this)] {
            UIManager* ui = self.Get();
            if (!ui) return;
            ui->levelCompleted = true;
            ui->OpenGameEndPanel(true);
        },
        "GamePlay_SkipLevel");
}

void UIManager::ClaimEnvironment(bool val) {
    if (val) {
        AdsManager::ShowRewarded(
            [self = engine::Ref<UIManager>(this)] {
                UIManager* ui = self.Get();
                if (!ui) return;
                Show(ui->EnvRewardPanel, false);
                GameData::Instance().IsEnvironmetClaimed = true;
                // Paid for with an ad: keep it even if the level is never claimed.
                GameData::Save();
            },
            "GamePlay_EnvClaim");
        MonsterUnlock();
        GameData::Save();
        return;
    }
    Show(EnvRewardPanel, false);
    GameData::Instance().IsEnvironmetClaimed = true;
    MonsterUnlock();
    GameData::Save();
}

void UIManager::ClaimMonster(bool val) {
    if (val) {
        AdsManager::ShowRewarded(
            [self = engine::Ref<UIManager>(this)] {
                UIManager* ui = self.Get();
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

void UIManager::FadeRoutine(float duration, float interval, std::function<void()> onInterval) {
    ScreenFadeX* fade = ScreenFade.Get();
    if (!fade) {
        ContentError("no ScreenFade to fade with");
        return;
    }
    fade->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    fade->InOut(duration, true, interval, 1.0f, std::move(onInterval), nullptr);
}

// ---------------------------------------------------------------- control bindings

const std::vector<std::string>& UIManager::ControlNames() {
    static const std::vector<std::string> names(std::begin(kControlNames), std::end(kControlNames));
    return names;
}

std::vector<UIManager::ButtonRef> UIManager::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

void UIManager::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = buttons;
    if (!m_ControlsBound) return;  // bound together in Awake
    for (const ButtonRef& ref : buttons)
        if (engine::Button* b = ref.Get()) BindButton(*b, control);
}

void UIManager::BindButton(engine::Button& button, const std::string& control) {
    button.onClick.AddListener([self = engine::Ref<UIManager>(this), control] {
        if (UIManager* ui = self.Get()) ui->RunControl(control);
    });
}

void UIManager::BindToggles(const std::vector<ObjectRef>& pairs, bool show) {
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        engine::Button* button = pairs[i] ? pairs[i]->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener([panel = pairs[i + 1], show] { Show(panel, show); });
    }
}

void UIManager::BindControls() {
    m_ControlsBound = true;
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get()) BindButton(*b, control);
    BindToggles(ShowOnClick, true);
    BindToggles(HideOnClick, false);
}

void UIManager::RunControl(const std::string& control) {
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
    else if (control == "AbortRoleSelection()") AbortRoleSelection();
    else if (control == "WaitAndHideAI()") WaitAndHideAI();
}
