#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/CharacterSpecs.h"
#include "game/data/SingletonX.h"
#include "game/level/AllProps.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class OrbitCameraRig;
class Template;
}  // namespace engine
class PlayerManager;
class AIManager;
class MonsterAI;
class PlayerMonsterAI;
class PlayerStats;
class LevelBase;
class LookAtCamera;
class DragRotateImage;

// Director of a hide level: builds the level, runs its introduction and hands over to the
// hide phase or the hunt.
class GamePlayHandler : public SingletonX<GamePlayHandler> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;  // a scene object, or a scene point
    using TemplateRef = std::shared_ptr<engine::Template>;

    ObjectRef CurrentCharacter;
    std::vector<CharacterSpecs> AllCharactersData;
    ObjectRef PlayerSpawnPoint;
    ObjectRef CharacterParent;
    engine::Ref<PlayerManager> _PlayerManager;
    std::vector<ObjectRef> SelectedCharacters;
    int characterIndex = 0;
    std::vector<TemplateRef> PlayerMonsters;
    ObjectRef PlayerMonsterSpawnPoint;
    engine::Ref<PlayerMonsterAI> PlayerMonster;
    int PlayerMonsterCamFOV = 105;
    bool isPlayerMonster = false;
    std::vector<TemplateRef> AIPlayers;
    std::vector<ObjectRef> AISpawnPoints;
    std::vector<ObjectRef> AITargetPoints;
    int AIPlayersCount = 0;
    ObjectRef AIParent;
    std::vector<std::string> Names;
    std::vector<ObjectRef> SelectedAIPlayers;
    engine::Ref<AIManager> _AIManager;
    std::vector<TemplateRef> MonsterTemplates;
    ObjectRef MonsterSpawnPoint;
    ObjectRef MonsterParent;
    std::vector<ObjectRef> MonsterTargetPoint;
    engine::Ref<MonsterAI> _MonsterAI;
    std::vector<int> ShuffledTargetPoints;
    int MonsterTargetIndex = 0;
    int MonsterMaxTries = 0;
    int MonsterIndex = 0;
    ObjectRef EntryDoor;
    engine::Ref<DragRotateImage> DragController;
    std::vector<AllProps> shuffledProps;
    int propStartingInd = 0;
    int propEndingInd = 0;
    TemplateRef SpawnParticle;
    engine::Ref<engine::OrbitCameraRig> OrbitRig;
    engine::Ref<engine::Camera> MainCam;
    ObjectRef OrbitRigObjects;
    ObjectRef MonsterCamera;
    engine::Ref<LookAtCamera> _LookAtCamera;
    int XInitValue = 0;
    int XTargetValue = 0;
    std::vector<engine::Ref<PlayerStats>> AllPlayers;
    std::vector<TemplateRef> Levels;
    engine::Ref<LevelBase> CurrentLevel;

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

    std::vector<int> GetRandomIndices(int arraySize, int numberOfIndices);
    template <class T>
    std::vector<T> ShuffleEnum(int startIndex, int endIndex);
    void FetchNamesData();
    void ShuffleNames();

private:
    void InstantiatePlayer();
    void ChoseRoleUI();
    engine::Routine PlayerToMonster();
    engine::Routine AIToMonster();
    void RemovePlayer(bool val);
    void InstantiatePlayerMonster();
    engine::Routine InstantiateAIPlayers();
    void AssignTargetToAIPlayers();
    engine::Routine LerpOrbitYValue(float from, float to, float duration);
    engine::Routine LerpOrbitXValue(float from, float to, float duration);
    engine::Routine LerpOrbitFOV(float from, float to, float duration);
    engine::Routine LerpOrbit(void (*apply)(engine::OrbitCameraRig&, float), float from, float to, float duration);
    engine::Routine WaitAndAction(float waitTime, std::function<void()> action);
    engine::Routine PlayerIntroTimeline();
    engine::Routine MonsterEntry();
};
