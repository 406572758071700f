#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/data/CharacterSpecs.h"
#include "game/level/AllProps.h"
#include "game/level/NameTagSpacing.h"
#include "game/shell/ClipType.h"

namespace engine {
class Camera;
class GameObject;
class OrbitCameraRig;
class Template;
}  // namespace engine
class PlayerManager;
class AIManager;
class PlayerStats;
class LevelBase;
class LevelInterface;

// What the two level directors (the hide level's and the turn-over level's) have in common: the
// player's character, the names, the prop shuffle, the AI hiders' creation, the camera sweeps, the
// AI hiders' prop reveal and their first waypoints. Each director runs its own introduction from
// these steps.
class LevelDirector : public engine::Component {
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
    int MonsterIndex = 0;
    std::vector<AllProps> shuffledProps;
    int propStartingInd = 0;
    int propEndingInd = 0;
    TemplateRef SpawnParticle;
    engine::Ref<engine::OrbitCameraRig> OrbitRig;
    // The camera the level is seen through: the player's controls are relative to it and the
    // hiders' name tags face it.
    engine::Ref<engine::Camera> MainCam;
    int XInitValue = 0;
    int XTargetValue = 0;
    std::vector<engine::Ref<PlayerStats>> AllPlayers;
    std::vector<TemplateRef> Levels;
    engine::Ref<LevelBase> CurrentLevel;

    // The director of the scene, of either kind.
    static LevelDirector* Current();

    // Places the name tags after the hiders and the camera have moved this frame.
    void LateUpdate() override;

    std::vector<int> GetRandomIndices(int arraySize, int numberOfIndices);
    template <class T>
    std::vector<T> ShuffleEnum(int startIndex, int endIndex);
    void FetchNamesData();
    void ShuffleNames();

protected:
    // The level interface of the scene, which shows the panels the introduction asks for.
    virtual LevelInterface* Interface() const = 0;
    // The introduction after the player is created; starts with the AI hiders' creation.
    virtual engine::Routine InstantiateAIPlayers() = 0;

    // Sound back on and the level's music.
    void StartGamePlayMusic();
    // Names, props shuffled, the player's character and the introduction after it.
    void BuildLevel();
    void InstantiatePlayer();
    // Creates the AI hiders one by one at their spawn points and puts them on the board.
    engine::Routine SpawnAIPlayers();
    // Camera out while the finding-players panel goes away.
    void SweepOut();
    // Camera back in while every AI hider shows its own prop of the shuffle.
    void SweepInShowingAIProps();
    void ForEachAI(const std::function<void(AIManager&)>& action) const;
    // The player's character becomes CurrentCharacter, its hider _PlayerManager; false when there is none.
    bool SelectPlayer();
    void AssignTargetToAIPlayers();

    engine::Routine LerpOrbitYValue(float from, float to, float duration);
    engine::Routine LerpOrbitXValue(float from, float to, float duration);
    engine::Routine LerpOrbitFOV(float from, float to, float duration);
    engine::Routine WaitAndAction(float waitTime, std::function<void()> action);

    static void Sfx(ClipType type);
    static engine::Pose PoseOf(const ObjectRef& point);
    // A template of `list` by number, or empty with the error logged.
    const TemplateRef& TemplateAt(const std::vector<TemplateRef>& list, int index, const char* what) const;
    void ContentError(const std::string& what) const;

private:
    // Each hider's AIManager, found once per hider object: the name tags ask for it every frame.
    struct HiderLink {
        const engine::GameObject* hider = nullptr;
        engine::Ref<AIManager> ai;
    };
    AIManager* HiderAI(size_t k) const;
    mutable std::vector<HiderLink> m_HiderLinks;
    std::vector<NameTagSpacing::Tag> m_Tags;  // this frame's, kept for its room
    NameTagSpacing m_TagSpacing;
    engine::Routine PlayerIntroTimeline();
    engine::Routine LerpOrbit(void (*apply)(engine::OrbitCameraRig&, float), float from, float to, float duration);
};
