#pragma once
#include <string>
#include <vector>

#include "game/data/SingletonX.h"
#include "game/level/LevelInterface.h"

// The turn-over level's screen: the panels its director asks for, the countdown, the hunt displays,
// the end panel with its board and rewards, and the handlers of the level's controls.
class SQ_UIManager : public SingletonX<SQ_UIManager, LevelInterface> {
public:
    Picture VictorySprite;
    Picture LoseSprite;
    std::vector<Picture> MonsterBlurBase;
    // The end panel's line on how the level ended.
    TextRef EndReason;

    void Awake() override;
    void Start() override;

    void PlayerDiscovered(std::string PID);
    // What the end panel says about how the level ended, given before it opens.
    void ExplainEnd(std::string why);

    // The controls content binds to the handlers: "PauseGame()", "ClaimEnvironment(true)"...
    static const std::vector<std::string>& ControlNames() { return SharedControlNames(); }

protected:
    LevelDirector* Director() const override;
    void OnOutcomeShown(bool RoundWin) override;
    void OnBoardBuilt() override;
    void StyleRow(engine::GameObject& row, engine::Image* background, engine::Text* pid,
                  const PlayerStats& record) override;
    void ShowMonsterPictures(int picture) override;

private:
    std::string m_EndWhy;
};
