/*
 * Makes the level's five component types known to content, binds each quoted field name to a
 * member, and hangs a scene check on the director, the screen and the rule. A check returns an
 * empty string when it finds nothing, otherwise the problem in words. The quoted names are what
 * content is written against, so renaming one breaks the content that uses it, while a member can
 * be renamed freely.
 */
#include "game/turnover/TurnOverRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Monsters.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelDirectorFields.h"
#include "game/level/LevelInterfaceFields.h"
#include "game/turnover/SQ_GameManager.h"
#include "game/turnover/SQ_UIManager.h"
#include "game/turnover/TurnOverExit.h"
#include "game/turnover/TurnOverMonster.h"
#include "game/turnover/TurnOverRule.h"

using engine::ComponentRegistry;

namespace {

// Stops at the first problem, the shared hider and roster checks going first, so one problem is
// reported at a time.
std::string CheckDirector(SQ_GameManager& d) {
    if (std::string problem = CheckAIHidersAndProps(d, 1); !problem.empty()) return problem;
    if (std::string problem = CheckRosterTemplates(d); !problem.empty()) return problem;
    if (!d.CurrentLevel) return "CurrentLevel must name the scene's level object (a LevelBase)";
    if (!d.m_TurnOverFill) return "m_TurnOverFill must name the turn-over gauge (an Image)";
    return {};
}

std::string CheckScreen(SQ_UIManager& ui) {
    LevelInterfaceCheck check;
    CheckLevelInterface(ui, check);
    // One picture fewer than MonsterCount is enough; the cast keeps both sides of the comparison
    // unsigned.
    if (ui.MonsterBlurBase.size() < static_cast<size_t>(MonsterCount - 1))
        check.Problem("MonsterBlurBase needs a picture for each monster 1 to 4");
    return check.Result();
}

// A pace of zero is refused because the player could not walk to the exit. A delay of zero is
// allowed and lets the monster look in the first frozen frame.
std::string CheckRule(TurnOverRule& r) {
    if (r.playerPace <= 0.0f) return "playerPace must be above 0";
    if (r.watchDelay < 0.0f) return "watchDelay must not be negative";
    return {};
}

}  // namespace

void RegisterTurnOverComponents() {
    auto director = ComponentRegistry::Declare<SQ_GameManager>("SQ_GameManager");
    DeclareLevelDirectorFields(director)
        .Ref("CurrentLevel", &SQ_GameManager::CurrentLevel)
        .Object("m_TurnOverUI", &SQ_GameManager::m_TurnOverUI)
        .Ref("m_TurnOverFill", &SQ_GameManager::m_TurnOverFill)
        .Validate(CheckDirector);

    auto screen = ComponentRegistry::Declare<SQ_UIManager>("SQ_UIManager");
    DeclareLevelInterfaceFields(screen, SQ_UIManager::ControlNames())
        .String("VictorySprite", &SQ_UIManager::VictorySprite)
        .String("LoseSprite", &SQ_UIManager::LoseSprite)
        .Field("MonsterBlurBase", &SQ_UIManager::MonsterBlurBase)
        .Ref("EndReason", &SQ_UIManager::EndReason)
        .Validate(CheckScreen);

    // The first key reads like a handler but binds a list of buttons; TurnOverRule::Awake adds the
    // listener to each of them.
    ComponentRegistry::Declare<TurnOverRule>("TurnOverRule")
        .Ref("SwitchPlayerToProps()", &TurnOverRule::FreezeControls)
        .Ref("FreezeLabel", &TurnOverRule::FreezeLabel)
        .Validate(CheckRule)
        .Float("playerPace", &TurnOverRule::playerPace)
        .Float("watchDelay", &TurnOverRule::watchDelay)
        .Float("moveTolerance", &TurnOverRule::moveTolerance);

    ComponentRegistry::Declare<TurnOverExit>("TurnOverExit");

    ComponentRegistry::Declare<TurnOverMonster>("TurnOverMonster")
        .Float("turnSpeed", &TurnOverMonster::turnSpeed)
        .Float("reach", &TurnOverMonster::reach)
        .Float("giveUpAfter", &TurnOverMonster::giveUpAfter);
}
