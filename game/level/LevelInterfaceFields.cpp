/*
 * Gathers everything wrong with a level screen's scene into one message. CheckLevelInterface tests
 * the screen's references, list sizes and values and hands each finding to the LevelInterfaceCheck
 * its caller supplies, which keeps missing names apart from other problems. No finding ends the
 * checks early, so one load reports them together. Result only joins what has been gathered so
 * far, so it belongs after the last check.
 */
#include "game/level/LevelInterfaceFields.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/Monsters.h"

void LevelInterfaceCheck::Need(bool present, const char* name) {
    if (!present) m_Missing += std::string(m_Missing.empty() ? "" : ", ") + name;
}

void LevelInterfaceCheck::Problem(const std::string& what) { m_Problems.push_back(what); }

std::string LevelInterfaceCheck::Result() const {
    // Missing names come first, whatever order the checks ran in: "Claim" missing plus a problem
    // "X" gives "missing Claim; X". With no findings the string stays empty.
    std::string out = m_Missing.empty() ? "" : "missing " + m_Missing;
    for (const std::string& p : m_Problems) out += (out.empty() ? "" : "; ") + p;
    return out;
}

// What the operations rely on, found at load rather than in the middle of a level.
void CheckLevelInterface(const LevelInterface& ui, LevelInterfaceCheck& check) {
    check.Need(bool(ui.GameEndScreen), "GameEndScreen");
    check.Need(bool(ui.PlayerStatsTemplate), "PlayerStatsTemplate");
    check.Need(bool(ui.PlayerStatsTemplateParent), "PlayerStatsTemplateParent");
    check.Need(bool(ui.LevelStatusText), "LevelStatusText");
    check.Need(bool(ui.DiscoveredPanel), "DiscoveredPanel");
    check.Need(bool(ui.DiscoveredText), "DiscoveredText");
    check.Need(bool(ui.MobileInputs), "MobileInputs");
    check.Need(bool(ui.joyStick), "joyStick");
    check.Need(bool(ui.TimerObject), "TimerObject");
    check.Need(bool(ui.timerText), "timerText");
    check.Need(bool(ui.timerFill), "timerFill");
    check.Need(bool(ui.Get2xBtn), "Get2xBtn");
    check.Need(bool(ui.CoinsTxt), "CoinsTxt");
    check.Need(bool(ui.Claim), "Claim");
    check.Need(bool(ui.Retry), "Retry");
    check.Need(bool(ui.EnvRewardPanel), "EnvRewardPanel");
    check.Need(bool(ui.EnvFillImage), "EnvFillImage");
    check.Need(bool(ui.EnvUnlockPer), "EnvUnlockPer");
    check.Need(bool(ui.MonsterRewardPanel), "MonsterRewardPanel");
    check.Need(bool(ui.MonsterFillImage), "MonsterFillImage");
    check.Need(bool(ui.MonsterUnlockPer), "MonsterUnlockPer");
    check.Need(bool(ui.WaitPanel), "WaitPanel");
    check.Need(bool(ui.Counter321), "Counter321");
    check.Need(bool(ui.ScanPanel), "ScanPanel");
    check.Need(bool(ui.ScanImage), "ScanImage");
    // The count and the entries are tested separately, so a list of three empty entries has the
    // right size but still gets three messages.
    if (ui.AICaughtEmojies.size() < 3) check.Problem("AICaughtEmojies needs at least 3 images, one per catch to report");
    for (const auto& img : ui.AICaughtEmojies)
        if (!img) check.Problem("AICaughtEmojies holds an empty entry");
    if (ui.MonsterFillBase.size() < static_cast<size_t>(MonsterCount - 1))
        check.Problem("MonsterFillBase needs a picture for each monster 1 to 4");
    if (ui.timeToHide < 0.0f) check.Problem("timeToHide must not be negative");
    for (const auto* pairs : {&ui.ShowOnClick, &ui.HideOnClick}) {
        if (pairs->size() % 2 != 0) check.Problem("ShowOnClick and HideOnClick hold pairs of (button, panel)");
        // Stopping at i + 1 leaves out an unpaired last entry: of 5 entries, 0 and 2 are tested as
        // buttons, and entry 4 shows up only through the odd count.
        for (size_t i = 0; i + 1 < pairs->size(); i += 2)
            if (!(*pairs)[i] || !(*pairs)[i]->GetComponent<engine::Button>())
                check.Problem("ShowOnClick and HideOnClick: entry " + std::to_string(i) + " is not a button");
    }
}
