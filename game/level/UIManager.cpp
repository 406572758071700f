/*
 * Runs the hide level's own panels on top of LevelInterface: choosing a role, the end of the hide
 * countdown, the notice of a catch, the hiding hint and the reason on the end panel. While the
 * role panel is up the time scale is held at 0, and AbortRoleSelection sets it going again. The
 * GamePlayHandler may be absent, so the code here checks for it before use. ExplainCatch has to
 * come before the outcome of a lost round is shown, because OnOutcomeShown just reads the stored
 * sentence.
 */
#include "game/level/UIManager.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/ClampedInt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/data/MonsterData.h"
#include "game/data/Monsters.h"
#include "game/data/RatingPromptCalls.h"
#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/HidingAdvice.h"
#include "game/level/PlayerManager.h"
#include "game/level/PropsRegionHandler.h"
#include "game/level/PlayerStats.h"
#include "game/level/LevelInterfaceFields.h"
#include "game/monetization/AdsManager.h"

using engine::Routine;

namespace {

// The lambda runs when the statics are initialised, and the constant exists to make that happen.
// The strings are the names the registry knows the fields by, separate from the member names.
const bool kRegistered = [] {
    auto fields = engine::ComponentRegistry::Declare<UIManager>("UIManager");
    DeclareLevelInterfaceFields(fields, UIManager::ControlNames())
        .Field("VictorySprite", &UIManager::VictorySprite)
        .String("PlayerEmojiColor", &UIManager::PlayerEmojiColor)
        .Field("LoseSprite", &UIManager::LoseSprite)
        .Ref("DiscoveredImage", &UIManager::DiscoveredImage)
        .Object("HideBtn", &UIManager::HideBtn)
        .Object("ChooseRolePanel", &UIManager::ChooseRolePanel)
        .Template("ChooseProp", &UIManager::ChooseProp)
        .Field("PropsSprites", &UIManager::PropsSprites)
        .Point("ChoosePropParent", &UIManager::ChoosePropParent)
        .Ref("MonsterIcon", &UIManager::MonsterIcon)
        .Field("MonsterSprites", &UIManager::MonsterSprites)
        .Int("MonsterIndex", &UIManager::MonsterIndex)
        .Ref("HidingHint", &UIManager::HidingHint)
        .Ref("EndReason", &UIManager::EndReason)
        .Int("GlowLevels", &UIManager::GlowLevels);
    // No check returns early, so one pass goes through all of them.
    fields.Validate([](UIManager& ui) -> std::string {
        LevelInterfaceCheck check;
        CheckLevelInterface(ui, check);
        check.Need(bool(ui.ChooseRolePanel), "ChooseRolePanel");
        check.Need(bool(ui.ChooseProp), "ChooseProp");
        check.Need(bool(ui.ChoosePropParent), "ChoosePropParent");
        // ChooseRoleBtns looks the pictures up by the enum's value, so their order has to follow
        // AllProps. The number in the message is plain text and has to change along with
        // AllPropsCount.
        if (ui.PropsSprites.size() < static_cast<size_t>(AllPropsCount))
            check.Problem("PropsSprites needs a picture for each of the 33 props");
        if (ui.MonsterSprites.size() < static_cast<size_t>(MonsterCount))
            check.Problem("MonsterSprites needs a picture for each of the 5 monsters");
        return check.Result();
    });
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- scene call-backs

void UIManager::Awake() {
    Register(this);
    PrepareScreen();
}

void UIManager::Start() {
    ResetPlayPanels();
    Show(HideBtn, false);
    ProgressionEvent("Start");
    Show(MobileInputs, false);
}

// The scale is put back to 0 on each frame the panel is up, so other code that sets time going
// meanwhile is overruled at the next Update.
void UIManager::Update() {
    // The role panel holds the level until a role is chosen or the panel is closed.
    if (HoldsLevel() && engine::Time::timeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
    LevelInterface::Update();
}

bool UIManager::HoldsLevel() const {
    const engine::GameObject* panel = ChooseRolePanel.Get();
    // A panel that is missing, or whose parent is switched off, does not hold the level.
    return panel && panel->activeInHierarchy();
}

LevelDirector* UIManager::Director() const { return GamePlayHandler::Instance(); }

// ---------------------------------------------------------------- hide countdown

void UIManager::OnCountdownOver() {
    DisabelJoyStick();
    if (GamePlayHandler* director = GamePlayHandler::Instance()) {
        director->SwitchPlayerToProps(true);
        // The monster is brought in last, after the stick is released and the player has been
        // switched.
        director->InstantiateMonster();
    } else {
        ContentError("the hide countdown ended in a scene without a GamePlayHandler");
    }
}

void UIManager::DisabelJoyStick() {
    // The player's character stops as if the finger had been lifted.
    if (engine::Joystick* stick = joyStick.Get()) stick->Release();
}

void UIManager::HideButton(bool val) { Show(HideBtn, val); }

// ---------------------------------------------------------------- role panel

void UIManager::RoleSelection() {
    // Nothing is paused here: showing the panel makes HoldsLevel true, and the next Update stops
    // the time.
    Show(ChooseRolePanel, true);
    const int selected = MonsterData::Instance().SelectedMonster;
    MonsterIndex = selected;
    // With 5 pictures, selections 0 to 4 pass; -1 or 5 leaves the icon as it was and reports a
    // content error, though MonsterIndex has already taken the value.
    if (selected >= 0 && static_cast<size_t>(selected) < MonsterSprites.size()) {
        if (engine::Image* icon = MonsterIcon.Get()) icon->sprite = MonsterSprites[static_cast<size_t>(selected)];
    } else {
        ContentError("MonsterSprites has no picture for monster " + std::to_string(selected));
    }
}

// Makes one button from the template and hands it to the caller, who must allow for null: that
// comes back when the template is missing or its root has no Button.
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
    // The parts are found by position, picture first and label second. A template laid out
    // otherwise is reported, but its button is still returned.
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
    // Hiding the panel only stops Update from holding the time; the scale would stay at 0 without
    // this line.
    engine::Time::SetTimeScale(1.0f);
    Show(ChooseRolePanel, false);
}

// ---------------------------------------------------------------- hunt displays

void UIManager::PlayerDiscovered(std::string PID, Picture IDPhoto) {
    if (engine::Image* image = DiscoveredImage.Get()) image->sprite = std::move(IDPhoto);
    ShowDiscovered(PID + "\nEliminated");
}

// ---------------------------------------------------------------- end of the level

void UIManager::HidingHelp(bool val) {
    // Everything is taken away first, so a repeated call leaves no glow from an earlier prop, and
    // a call with false is finished after this step.
    ShowWidget(HidingHint, false);
    std::vector<PropsRegionHandler*> regions = engine::Engine::Get().FindObjectsOfType<PropsRegionHandler>();
    for (PropsRegionHandler* r : regions) Show(r->Glow, false);
    if (!val) return;
    GamePlayHandler* director = GamePlayHandler::Instance();
    const PlayerManager* player = director ? director->_PlayerManager.Get() : nullptr;
    if (!player) return;
    const AllProps kind = player->PropType;
    SetText(HidingHint, HidingAdvice::Hint(kind, {regions.begin(), regions.end()}));
    ShowWidget(HidingHint, true);
    const ModesData* mode = GameData::Instance().ActiveMode();
    // With GlowLevels at 3, level 3 still glows and level 4 does not. The written hint is already
    // up by now, so it shows on later levels too.
    const bool early = mode && mode->SelectedLevel <= GlowLevels;
    if (!early || engine::PlayerPrefs::GetInt(kGlowPreference, 1) == 0) return;
    for (PropsRegionHandler* r : regions)
        if (HidingAdvice::Belongs(*r, kind)) Show(r->Glow, true);
}

void UIManager::ExplainCatch(std::string why) { m_CatchWhy = std::move(why); }

void UIManager::OnOutcomeShown(bool RoundWin) {
    // Why it ended, in plain words: the catch that lost it, or how the hiders did.
    std::string reason;
    if (!RoundWin) {
        // Empty if no catch was explained, and the line is then hidden below.
        reason = m_CatchWhy;
    } else if (const GamePlayHandler* director = GamePlayHandler::Instance()) {
        int hiders = 0, caught = 0;
        for (const auto& record : director->AllPlayers)
            if (record) {
                ++hiders;
                // The flag adds 0 or 1. With 6 records of which 4 are caught, a player who is the
                // monster gets Caught(4, 6) and a hiding player gets BlendedIn(2, 6).
                caught += record->CaughtStatus;
            }
        reason = director->isPlayerMonster ? HidingAdvice::Caught(caught, hiders)
                                           : HidingAdvice::BlendedIn(hiders - caught, hiders);
    }
    SetText(EndReason, reason);
    ShowWidget(EndReason, !reason.empty());
    if (RoundWin) {
        // A win with a stored value other than 0 shows the interstitial; with 0 or nothing stored
        // it shows the rating panel instead. A loss does not look at the preference.
        if (engine::PlayerPrefs::GetInt("rateUs", 0) != 0)
            AdsManager::ShowInterstitial("GamePlay_GameEnd");
        else
            RatingPromptCalls::ShowFakeRatingPanel();
    } else {
        AdsManager::ShowInterstitial("GamePlay_GameEnd");
    }
    // Goes up by one for each outcome shown, won or lost.
    engine::PlayerPrefs::SetInt("Gamelaunchid", engine::AddClamped(engine::PlayerPrefs::GetInt("Gamelaunchid", 0), 1));
}

void UIManager::StyleRow(engine::GameObject& row, engine::Image* background, engine::Text* pid,
                         const PlayerStats& record) {
    // Despite their names these two are colours, while PlayerEmojiColor below is a picture.
    if (background) background->color = record.CaughtStatus ? LoseSprite : VictorySprite;
    // The player's own row is known by its text alone, so the text has to be set before this is
    // called.
    if (pid && pid->text == "YOU") {
        pid->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        pid->outline = true;
        pid->shadow = true;
        if (background) background->sprite = PlayerEmojiColor;
        row.transform().SetLocalScale(engine::Vector3(1.02f, 1.02f, 1.02f));
    }
}

// ---------------------------------------------------------------- control bindings

const std::vector<std::string>& UIManager::ControlNames() {
    // Built once, on the first call: a copy of the shared names with this screen's one addition.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = SharedControlNames();
        all.emplace_back("AbortRoleSelection()");
        return all;
    }();
    return names;
}

bool UIManager::RunControl(const std::string& control) {
    // The string has to match the one listed in ControlNames; other controls go to the base class,
    // whose answer is passed on.
    if (control != "AbortRoleSelection()") return LevelInterface::RunControl(control);
    AbortRoleSelection();
    return true;
}
