/*
 * Holds the scene references and the state of a hide level's hunt. The base class drives the start
 * and calls into this class through Interface and InstantiateAIPlayers. isPlayerMonster decides
 * which set of monster members comes into use: the PlayerMonster ones or those around _MonsterAI.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/SingletonX.h"
#include "game/level/LevelDirector.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class MonsterAI;
class PlayerMonsterAI;
class LookAtCamera;
class DragRotateImage;

// Director of a hide level: builds the level, runs its introduction and hands over to the
// hide phase or the hunt.
class GamePlayHandler : public SingletonX<GamePlayHandler, LevelDirector> {
public:
    std::vector<TemplateRef> PlayerMonsters;
    ObjectRef PlayerMonsterSpawnPoint;
    engine::Ref<PlayerMonsterAI> PlayerMonster;
    int PlayerMonsterCamFOV = 105;
    // Set by BeTheMonster's callback and read once the role panel has closed.
    bool isPlayerMonster = false;
    // One entry may be replaced by the player's character when the hunt starts.
    std::vector<ObjectRef> MonsterTargetPoint;
    engine::Ref<MonsterAI> _MonsterAI;
    // Positions in MonsterTargetPoint in the order of the visits.
    std::vector<int> ShuffledTargetPoints;
    // The next stop, so already one past the stop the monster is heading for.
    int MonsterTargetIndex = 0;
    int MonsterMaxTries = 0;
    ObjectRef EntryDoor;
    engine::Ref<DragRotateImage> DragController;
    ObjectRef OrbitRigObjects;
    ObjectRef MonsterCamera;
    engine::Ref<LookAtCamera> _LookAtCamera;

    // The scene's controls bound to HidePlayer and BeTheMonster.
    std::vector<engine::Ref<engine::Button>> HideControls;
    std::vector<engine::Ref<engine::Button>> MonsterControls;

    void Awake() override;
    void Start() override;

    void SwitchPlayerToProps(bool val);
    void HidePlayer();
    void BeTheMonster();
    void InstantiateMonster();
    void MonsterSetTarget();

protected:
    LevelInterface* Interface() const override;
    engine::Routine InstantiateAIPlayers() override;

private:
    void ChoseRoleUI();
    engine::Routine PlayerToMonster();
    engine::Routine AIToMonster();
    void RemovePlayer(bool val);
    void InstantiatePlayerMonster();
    engine::Routine MonsterEntry();
};
