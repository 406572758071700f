/*
 * Runs the menu from its setup, through button clicks, to the loading of a level. Awake attaches a
 * listener to the bound buttons, each carrying a control name that RunControl turns into a method
 * call, and Start fills the display from GameData. Starting a level raises the loading panel and
 * hands a scene to LoadLevel, whose routine drives the bar and then lets the scene take over.
 * Coins live in GameData rather than here, so the coin label has to be refreshed with UpdateCoins
 * after a change.
 */
#include "game/shell/MainMenuHandler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/ClampedInt.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/monetization/AdsManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CameraLerper.h"
#include "game/shell/SceneHandler.h"

namespace {

// These strings are both map keys and the exact text RunControl compares, so a new control needs
// an entry here and a branch there.
constexpr const char* kControlNames[] = {
    "StartGame()",
    "StartTurnOver()",
    "SelectMode_Career()",
    "SelectMode_Battle()",
    "SelectMode_Free()",
    "ShowFreeCoinsPanel(true)",
    "ShowFreeCoinsPanel(false)",
    "GetExtraCoins()",
    "CharacterSelection_Open()",
    "CharacterSelection_Close()",
    "MonsterSelection_Open()",
    "MonsterSelection_Close()",
};

// An empty reference is skipped, so callers need not check whether content has filled in the
// object.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFXOneShot(ClipType::UIClick);
}

void SetText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

void SetFill(const engine::Ref<engine::Image>& i, float value) {
    if (engine::Image* image = i.Get()) image->SetFillAmount(value);
}

}  // namespace

const std::vector<std::string>& MainMenuHandler::ControlNames() {
    static const std::vector<std::string> names(std::begin(kControlNames), std::end(kControlNames));
    return names;
}

std::vector<MainMenuHandler::ButtonRef> MainMenuHandler::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

// Replaces the whole list for the name. Buttons have to be set before Awake, which reads this map
// to attach the listeners.
void MainMenuHandler::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = std::move(buttons);
}

// A name that matches no branch does nothing. The argument is part of the name, so the two
// ShowFreeCoinsPanel entries are separate controls.
void MainMenuHandler::RunControl(const std::string& control) {
    if (control == "StartGame()")
        StartGame();
    else if (control == "StartTurnOver()")
        StartTurnOver();
    else if (control == "SelectMode_Career()")
        SelectMode_Career();
    else if (control == "SelectMode_Battle()")
        SelectMode_Battle();
    else if (control == "SelectMode_Free()")
        SelectMode_Free();
    else if (control == "ShowFreeCoinsPanel(true)")
        ShowFreeCoinsPanel(true);
    else if (control == "ShowFreeCoinsPanel(false)")
        ShowFreeCoinsPanel(false);
    else if (control == "GetExtraCoins()")
        GetExtraCoins();
    else if (control == "CharacterSelection_Open()")
        CharacterSelection_Open();
    else if (control == "CharacterSelection_Close()")
        CharacterSelection_Close();
    else if (control == "MonsterSelection_Open()")
        MonsterSelection_Open();
    else if (control == "MonsterSelection_Close()")
        MonsterSelection_Close();
}

void MainMenuHandler::Awake() {
    Register(this);
    // A level may have paused every sound on its way out.
    engine::AudioListener::SetPause(false);
    // The listener takes its own copy of the name and resolves the menu again at each click, so it
    // depends neither on this loop's variables nor on the menu still being there.
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get())
                b->onClick.AddListener([self = engine::Ref<MainMenuHandler>(this), control = control] {
                    if (MainMenuHandler* m = self.Get()) m->RunControl(control);
                });
}

void MainMenuHandler::Start() {
    GameData& data = GameData::Instance();
    const GameModes mode = data.SelectedMode;
    UpdateCoins();

    // Both are hidden first so that only the selected one is left showing; a mode other than these
    // two shows neither and puts its number in ModeText.
    Show(Kitchen, false);
    Show(Lawn, false);
    if (mode == GameModes::Lawn) Show(Lawn, true);
    if (mode == GameModes::Kitchen) Show(Kitchen, true);
    SetText(ModeText, mode == GameModes::Lawn      ? "Lawn"
                      : mode == GameModes::Kitchen ? "Kitchen"
                                                   : std::to_string(int(mode)));

    // The display follows the selected levels of both modes, not a count of completed ones.
    const ModesData* k = data.GetMode(GameModes::Kitchen);
    const ModesData* l = data.GetMode(GameModes::Lawn);
    if (k && l) {
        // With levels 3 and 2 selected out of 10 and 10, s is 5: the bar fills to 3 / 20 = 0.15
        // and the label reads "Level 4". Both at 1 give an empty bar and "Level 1". The test on
        // max avoids a division by zero.
        const std::int32_t s = k->SelectedLevel + l->SelectedLevel;
        const std::int32_t max = k->MaxLevels + l->MaxLevels;
        SetFill(trackFill, max > 0 ? static_cast<float>(s - 2) / static_cast<float>(max) : 0.0f);
        SetText(levelAchieved, "Level " + std::to_string(s - 1));
    }

    AdsManager::ShowBanner();
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayMusic(ClipType::MenuMusic, 0.0f, false);
    // A missing key reads as 0, which keeps the button hidden.
    Show(_CharAndMons_SelectionBtn, engine::PlayerPrefs::GetInt("Gamelaunchid", 0) > 0);
    engine::Log::Info(std::to_string(data.LevelID()) + ": Level");
}

void MainMenuHandler::StartGame() {
    Click();
    Show(LoadingPanel, true);
    LoadLevel(SceneHandler::SceneToLoad());
}

void MainMenuHandler::StartTurnOver() {
    Click();
    Show(LoadingPanel, true);
    LoadLevel(SceneHandler::TurnOverSceneToLoad());
}

void MainMenuHandler::LoadLevel(AllScenes scene) {
    engine::Resources::UnloadUnusedAssets();
    StartRoutine(LevelLoad(scene));
}

void MainMenuHandler::SelectMode_Career() {
    GameData::Instance().SelectedMode = GameModes::Kitchen;
}

void MainMenuHandler::SelectMode_Battle() {
    GameData::Instance().SelectedMode = GameModes::Kitchen;
    Show(CommonPanel, false);
    Show(LoadingPanel, true);
    LoadLevel(SceneHandler::SceneToLoad());
}

void MainMenuHandler::SelectMode_Free() {
    SelectMode_Battle();
}

void MainMenuHandler::ShowFreeCoinsPanel(bool value) {
    Click();
    Show(FreeCoinsPanel, value);
    // Hidden on each call, so the message from an earlier failed purchase does not reappear when
    // the panel is opened for another reason.
    if (engine::Text* t = ShortfallTxt.Get()) t->gameObject().SetActive(false);
}

// The panel has to be opened first, because ShowFreeCoinsPanel hides the shortfall line that is
// filled and shown here. With a price of 800 and 300 coins it reads "You need 800 coins: 500
// more".
void MainMenuHandler::ShowCoinsShortfall(std::int32_t price) {
    ShowFreeCoinsPanel(true);
    engine::Text* t = ShortfallTxt.Get();
    if (!t) return;
    const std::int32_t missing = engine::SubClamped(price, GameData::Instance().Coins);
    t->text = "You need " + std::to_string(price) + " coins: " + std::to_string(missing) + " more";
    t->gameObject().SetActive(true);
}

void MainMenuHandler::GetExtraCoins() {
    Click();
    GrantExtraCoins(kExtraCoins);
}

void MainMenuHandler::GetExtraCoins(std::int32_t val) {
    GrantExtraCoins(val);
}

// Nothing is added here directly: the callback does it when the reward comes. It holds val by
// value and the menu as a reference that may be empty by then.
void MainMenuHandler::GrantExtraCoins(std::int32_t val) {
    AdsManager::ShowRewarded(
        [self = engine::Ref<MainMenuHandler>(this), val] {
            // The coins were earned even if the menu has gone by the time the reward comes.
            GameData& data = GameData::Instance();
            data.Coins = engine::AddClamped(data.Coins, val);
            GameData::Save();
            if (MainMenuHandler* menu = self.Get()) {
                menu->UpdateCoins();
                menu->ShowFreeCoinsPanel(false);
            }
        },
        "MainMenu_ExtraCoins");
}

void MainMenuHandler::UpdateCoins() {
    SetText(CoinsTxt, std::to_string(GameData::Instance().Coins));
}

void MainMenuHandler::CharacterSelection_Open() {
    Show(MainPanel, false);
    Show(CharacterSelectionPanel, true);
    if (CameraLerper* cam = m_Camera.Get()) cam->LerpToTaget(CharacterSelectionLookAt, 0.5f);
    Click();
}

void MainMenuHandler::CharacterSelection_Close() {
    Show(MainPanel, true);
    Show(CharacterSelectionPanel, false);
    if (CameraLerper* cam = m_Camera.Get()) cam->LerpToTaget(MainLookAt, 0.5f);
}

void MainMenuHandler::MonsterSelection_Open() {
    Show(MainPanel, false);
    Show(MonsterSelectionPanel, true);
    Click();
}

void MainMenuHandler::MonsterSelection_Close() {
    Show(MainPanel, true);
    Show(MonsterSelectionPanel, false);
}

engine::Routine MainMenuHandler::LevelLoad(AllScenes scene) {
    std::shared_ptr<engine::AsyncOperation> op = SceneHandler::LoadSceneAsync(scene);
    if (!op) co_return;
    // Without this the new scene could take over as soon as it had loaded, before the bar had run
    // its course.
    op->allowSceneActivation = false;
    // Loading fills the first half (progress stops at 0.9 while activation is held), time the second.
    auto loaded = [&op] { return std::min(op->progress() / 0.9f, 1.0f) * 0.5f; };
    float f = loaded();
    SetFill(LoadingFill, f);
    co_await engine::WaitForNextFrame{};
    // The value of f picks the phase. Progress 0.45 gives 0.25 and 0.9 gives 0.5, which ends the
    // loading phase; from there a frame of 0.02 s adds 0.02 when LoadingDuration is 1. A duration
    // of zero or less jumps straight to 1 and avoids the division.
    while (f < 1.0f) {
        if (f < 0.5f)
            f = loaded();
        else
            f = LoadingDuration > 0.0f ? f + engine::Time::deltaTime() / LoadingDuration : 1.0f;
        SetFill(LoadingFill, f);
        co_await engine::WaitForNextFrame{};
    }
    // Holds the full bar for a second of real time, so the wait does not depend on the game's time
    // scale.
    co_await engine::WaitForSecondsRealtime(1.0f);
    op->allowSceneActivation = true;
}
