#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentFields.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/level/PlayerStats.h"
#include "game/shell/ScreenFadeX.h"
#include "game/level/LevelInterface.h"

// What a level screen's scene must give it, gathered as the load checks it: the fields missing
// ("missing A, B") and the other problems, joined with "; ".
class LevelInterfaceCheck {
public:
    void Need(bool present, const char* name);
    void Problem(const std::string& what);
    std::string Result() const;

private:
    std::string m_Missing;
    std::vector<std::string> m_Problems;
};

// The checks both screens need; `check` goes on with the screen's own.
void CheckLevelInterface(const LevelInterface& ui, LevelInterfaceCheck& check);

// The designer fields both level screens take (the row backgrounds and the screen's own panels
// are declared by each), and the controls in `controls`, each a list of the buttons that call it.
template <class U>
engine::ComponentFields<U>& DeclareLevelInterfaceFields(engine::ComponentFields<U>& fields,
                                                        const std::vector<std::string>& controls) {
    using L = LevelInterface;
    fields.Object("GameEndScreen", &L::GameEndScreen)
        .Template("PlayerStatsTemplate", &L::PlayerStatsTemplate)
        .Point("PlayerStatsTemplateParent", &L::PlayerStatsTemplateParent)
        .Ref("LevelStatusText", &L::LevelStatusText)
        .Ref("LevelRewardText", &L::LevelRewardText)
        .Ref("RewardedCoinsBtn", &L::RewardedCoinsBtn)
        .Ref("RewardedCoinsText", &L::RewardedCoinsText)
        .Ref("LevelTotalCoins", &L::LevelTotalCoins)
        .String("VictoryEmoji", &L::VictoryEmoji)
        .String("LoseEmoji", &L::LoseEmoji)
        .Ref("AllPlayerFinalData", &L::AllPlayerFinalData)
        .Object("DiscoveredPanel", &L::DiscoveredPanel)
        .Ref("DiscoveredText", &L::DiscoveredText)
        .Object("MobileInputs", &L::MobileInputs)
        .Ref("joyStick", &L::joyStick)
        .Object("FindingPlayers", &L::FindingPlayers)
        .Object("TimerObject", &L::TimerObject)
        .Object("RecObject", &L::RecObject)
        .Object("RestartBtn", &L::RestartBtn)
        .Ref("timerText", &L::timerText)
        .Ref("timerFill", &L::timerFill)
        .Float("timeToHide", &L::timeToHide)
        .Float("countdownTime", &L::countdownTime)
        .Bool("isTimerRunning", &L::isTimerRunning)
        .Ref("ScreenFade", &L::ScreenFade)
        .Ref("Get2xBtn", &L::Get2xBtn)
        .Ref("CoinsTxt", &L::CoinsTxt)
        .Ref("CoinsNote", &L::CoinsNote)
        .Ref("Claim", &L::Claim)
        .Ref("Retry", &L::Retry)
        .Object("EnvRewardPanel", &L::EnvRewardPanel)
        .Ref("EnvFillImage", &L::EnvFillImage)
        .Ref("EnvUnlockPer", &L::EnvUnlockPer)
        .Object("EnvActionButtons", &L::EnvActionButtons)
        .Object("MonsterRewardPanel", &L::MonsterRewardPanel)
        .Ref("MonsterBaseImage", &L::MonsterBaseImage)
        .Ref("MonsterFillImage", &L::MonsterFillImage)
        .Field("MonsterFillBase", &L::MonsterFillBase)
        .Ref("MonsterUnlockPer", &L::MonsterUnlockPer)
        .Object("MonsterActionButtons", &L::MonsterActionButtons)
        .Int("MonsterUnlockingIndex", &L::MonsterUnlockingIndex)
        .Object("WaitPanel", &L::WaitPanel)
        .Ref("Counter321", &L::Counter321)
        .Object("ScanPanel", &L::ScanPanel)
        .Object("ScanInfo", &L::ScanInfo)
        .Ref("ScanImage", &L::ScanImage)
        .Ref("AICaughtEmojies", &L::AICaughtEmojies)
        .String("UncaughtSprite", &L::UncaughtSprite)
        .String("CaughtSprite", &L::CaughtSprite)
        .Bool("levelCompleted", &L::levelCompleted);
    // A control's clicks: the buttons that call the handler of that name.
    for (const std::string& control : controls)
        fields.template Property<std::vector<L::ButtonRef>>(
            control, [control](const U& ui) { return ui.BoundControls(control); },
            [control](U& ui, const std::vector<L::ButtonRef>& buttons) { ui.SetBoundControls(control, buttons); });
    fields.Object("ShowOnClick", &L::ShowOnClick).Object("HideOnClick", &L::HideOnClick);
    return fields;
}
