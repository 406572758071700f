#pragma once
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/SingletonX.h"
#include "game/level/LevelDirector.h"

namespace engine {
class Image;
}
class AIManager;

// Director of a turn-over level: the player and the AI hiders walk as people, the monster comes in,
// and on a random timer the AI hiders freeze into their props for a few seconds and walk on.
class SQ_GameManager : public SingletonX<SQ_GameManager, LevelDirector> {
public:
    ObjectRef m_TurnOverUI;
    engine::Ref<engine::Image> m_TurnOverFill;
    float absoluteTimer = 0.0f;
    float turnOverTime = 0.0f;
    float turnOverStayTime = 0.0f;
    bool turnOverTimeReached = false;

    // Process-wide: the turn-over cycle runs once an introduction has ended.
    static inline bool gameStarted = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SwitchPlayerToProps(bool val);
    void InstantiateMonster();

protected:
    LevelInterface* Interface() const override;
    engine::Routine InstantiateAIPlayers() override;

private:
    void AIToProps(AIManager& AI, bool val);
    engine::Routine BackToAI(float timeToStay);
    void DrawTurnOverTimes();
    void SetGauge(float fill);
};
