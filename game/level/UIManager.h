#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/data/SingletonX.h"
#include "game/level/AllProps.h"
#include "game/level/LevelInterface.h"

// The hide level's screen: the panels the director and the monsters ask for, the role panel, the
// hide countdown, the end panel with its rewards, and the handlers of the level's controls.
class UIManager : public SingletonX<UIManager, LevelInterface> {
public:
    engine::Color VictorySprite = engine::Color::White();
    Picture PlayerEmojiColor;
    engine::Color LoseSprite = engine::Color::White();
    ImageRef DiscoveredImage;
    ObjectRef HideBtn;
    ObjectRef ChooseRolePanel;
    TemplateRef ChooseProp;
    std::vector<Picture> PropsSprites;
    ObjectRef ChoosePropParent;
    ImageRef MonsterIcon;
    std::vector<Picture> MonsterSprites;
    int MonsterIndex = 0;
    // A newcomer's help: which prop you are and where it belongs while you hide, and on the end
    // panel why you were found or how the round went.
    TextRef HidingHint;
    TextRef EndReason;
    // Levels of a mode (from the first) whose hiding lights up the regions your prop belongs in.
    int GlowLevels = 3;
    // Preference that switches the glow off (0) or on (1, the default).
    static constexpr const char* kGlowPreference = "RegionGlow";

    void Awake() override;
    void Start() override;
    void Update() override;

    // Called by the director and the monsters.
    void RoleSelection();
    engine::Button* ChooseRoleBtns(AllProps PropType);
    void AbortRoleSelection();
    void HideButton(bool val);
    void PlayerDiscovered(std::string PID, Picture IDPhoto);
    // Shows (or takes away) the hint and the glow for the player's prop during hiding.
    void HidingHelp(bool val);
    // What the end panel of a lost level says about the catch.
    void ExplainCatch(std::string why);

    // The controls content binds to the handlers: "PauseGame()", "ClaimEnvironment(true)"...
    static const std::vector<std::string>& ControlNames();

protected:
    LevelDirector* Director() const override;
    bool HoldsLevel() const override;
    void OnCountdownOver() override;
    void OnOutcomeShown(bool RoundWin) override;
    void StyleRow(engine::GameObject& row, engine::Image* background, engine::Text* pid,
                  const PlayerStats& record) override;
    bool RunControl(const std::string& control) override;

private:
    void DisabelJoyStick();
    std::string m_CatchWhy;
};
