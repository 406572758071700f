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

    void Awake() override;
    void Start() override;

    void PlayerDiscovered(std::string PID);

    // The controls content binds to the handlers: "PauseGame()", "ClaimEnvironment(true)"...
    static const std::vector<std::string>& ControlNames() { return SharedControlNames(); }

protected:
    LevelDirector* Director() const override;
    void OnBoardBuilt() override;
    void StyleRow(engine::GameObject& row, engine::Image* background, engine::Text* pid,
                  const PlayerStats& record) override;
    void ShowMonsterPictures(int picture) override;
};
