/*
 * Builds a complete hide level in code, wires a GamePlayHandler to its spawn points, templates,
 * cameras and interface, and plays it up to chosen moments of the introduction. A test may first
 * change playerSpawn or maxTries, then calls Build(), which passes a scene-building lambda to
 * Load() and so also plays one frame. UntilRolePanel() and UntilHidePhase() run further frames
 * until the matching interface object shows. The remaining helpers read the outcome from the
 * director's lists or the running engine, so those that go through the director need Build()
 * first.
 */
#pragma once
#include "engine/animation/Animator.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/render/Camera.h"
#include "game/level/AITargetManager.h"
#include "game/level/MonsterAI.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level_hiders/HideLevelScene.h"
#include "game/shell/DragRotateImage.h"
#include "game/shell/LookAtCamera.h"

// A whole hide level of the Kitchen as its scene would set it up: the director runs its
// introduction from the scene's start, with four AI hiders out of six templates, a region where
// the monster makes its four stops (nothing is judged there) and a region where every kind of the
// Kitchen blends in, for the player to hide in.
class LevelDirectorTest : public HideLevelTest {
protected:
    static constexpr int kAICount = 4;
    // Inside the "Safe" region built below, which spans x 7 to 13 and z -3 to 3. Moving either one
    // means moving both.
    static inline const engine::Vector3 kSafe{10, 0, 0};
    // Outside both regions: "Stops" reaches only from -3 to 3 in x and z, and "Safe" begins at x =
    // 7.
    static inline const engine::Vector3 kOpen{-10, 0, -10};

    // This and maxTries are read while the scene is being built, so a change made after Build()
    // does not reach the level.
    engine::Vector3 playerSpawn = kSafe;
    int maxTries = 4;

    // Plain pointers into the scene, null until the lambda in Build() fills them. They own nothing
    // and must not be used once that scene is gone.
    GamePlayHandler* director = nullptr;
    engine::Button* hideControl = nullptr;
    engine::OrbitCameraRig* rig = nullptr;
    engine::GameObject* orbitObjects = nullptr;
    engine::GameObject* monsterCamera = nullptr;
    engine::GameObject* door = nullptr;
    DragRotateImage* drag = nullptr;
    std::vector<engine::GameObject*> hidingPlaces;

    void Build() {
        hidingPlaces.clear();
        Load([this](engine::Scene&) {
            Floor();
            Sounds();
            Region("Stops", engine::Vector3(0, 1, 0), engine::Vector3(6, 2, 6), {});
            std::vector<AllProps> kitchen;
            // The same 15 kinds, 0 to 14, as propStartingInd to propEndingInd below, so a prop
            // drawn from that range is expected in "Safe". Widen both together, or a hider there
            // could be given a kind the region does not list.
            for (int v = 0; v <= 14; ++v) kitchen.push_back(static_cast<AllProps>(v));
            Region("Safe", engine::Vector3(10, 1, 0), engine::Vector3(6, 2, 6), {}, kitchen);
            UIManager* ui = LevelUI();
            ASSERT_NE(ui, nullptr);

            director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
            GiveLevels(*director);
            auto character = LoadTemplate("Hiders/Kitchen/Player_DJ");
            director->AllCharactersData.resize(12);
            // All 12 names share one template, so the choice of character does not change which
            // object the tests get.
            for (int c = 0; c < 12; ++c) {
                director->AllCharactersData[static_cast<size_t>(c)].Name = static_cast<CharacterName>(c);
                director->AllCharactersData[static_cast<size_t>(c)].Template = character;
            }
            director->PlayerSpawnPoint = Point("PlayerSpawn", playerSpawn);
            for (const char* c : {"Boss", "Captain", "Cashier", "Sailor", "Women1", "Worker"})
                director->AIPlayers.push_back(LoadTemplate(std::string("Hiders/Kitchen/AI_") + c));
            // Spawn point and hiding place of one index share their x, 4 m apart in z: index 2
            // gives x = -10 + 6 = -4, with the spawn at z = 8 and the hiding place at z = 12. All
            // of them lie on the floor, which ends at 20.
            for (int i = 0; i < 6; ++i) {
                director->AISpawnPoints.emplace_back(
                    Point("AISpawn" + std::to_string(i), engine::Vector3(-10.0f + 3 * i, 0, 8)));
                engine::GameObject* hide =
                    Point("Hide" + std::to_string(i), engine::Vector3(-10.0f + 3 * i, 0, 12), 90);
                // Marks the first waypoint as the last one too, so a hider's route has no further
                // point to be set up.
                hide->AddComponent<AITargetManager>()->isLastTarget = true;
                hidingPlaces.push_back(hide);
                director->AITargetPoints.emplace_back(hide);
            }
            director->AIPlayersCount = kAICount;
            director->MonsterTemplates.assign(5, LoadTemplate("Hunters/Huggy"));
            director->PlayerMonsters.assign(5, LoadTemplate("PlayerMonsters/Huggy"));
            director->PlayerMonsterSpawnPoint = Point("PlayerMonsterSpawn", engine::Vector3(0, 0, -6));
            director->MonsterSpawnPoint = Point("MonsterSpawn", engine::Vector3(0, 0, -8));
            director->MonsterParent = Point("Monsters", engine::Vector3(0));
            // The four stops lie 1.5 m from the centre on each axis, well within the "Stops"
            // region. The limits tested in SceneLimitsTest ask for at least 4 tries and no more
            // than there are targets, so with four stops a maxTries of 4 is the one value that
            // keeps both.
            for (const engine::Vector3& p : {engine::Vector3(-1.5f, 0, -1.5f), engine::Vector3(1.5f, 0, -1.5f),
                                             engine::Vector3(1.5f, 0, 1.5f), engine::Vector3(-1.5f, 0, 1.5f)})
                director->MonsterTargetPoint.emplace_back(Point("Stop", p));
            director->MonsterMaxTries = maxTries;
            director->propStartingInd = 0;
            director->propEndingInd = 14;
            director->SpawnParticle = LoadTemplate("Effects/Spawn");
            director->XInitValue = -40;
            director->XTargetValue = 40;

            orbitObjects = engine::GameObject::Create("OrbitRig");
            rig = orbitObjects->AddComponent<engine::OrbitCameraRig>();
            engine::GameObject* cam = engine::GameObject::Create("MainCamera");
            cam->transform().SetParent(&orbitObjects->transform(), false);
            director->MainCam = cam->AddComponent<engine::Camera>();
            // Rig and director must hold the same camera, the child of the orbit object.
            rig->m_Camera = director->MainCam;
            director->OrbitRig = rig;
            director->OrbitRigObjects = orbitObjects;

            monsterCamera = engine::GameObject::Create("MonsterCamera");
            monsterCamera->AddComponent<engine::Camera>();
            auto* look = monsterCamera->AddComponent<LookAtCamera>();
            look->targetPos = Point("MonsterCameraTarget", engine::Vector3(0, 3, -12));
            // Of the two cameras built here, the main one alone is active at the start.
            monsterCamera->SetActive(false);
            director->MonsterCamera = monsterCamera;
            director->_LookAtCamera = look;

            door = engine::GameObject::Create("EntryDoor");
            door->AddComponent<engine::Animator>()->SetEnabled(false);
            director->EntryDoor = door;

            engine::GameObject* huntCanvas = engine::GameObject::Create("HuntCanvas");
            huntCanvas->AddComponent<engine::Canvas>();
            engine::GameObject* surface = engine::GameObject::Create("DragSurface");
            surface->transform().SetParent(&huntCanvas->transform(), false);
            drag = surface->AddComponent<DragRotateImage>();
            director->DragController = drag;

            hideControl = SceneButton("HideControl", engine::Vector2(500, -250));
            director->HideControls = {hideControl};
            // Looks the button up below the root that LevelUI() has named "LevelUI", so the
            // interface must already exist at this point.
            director->MonsterControls = {UIObject("ChooseRolePanel/MonsterOption")->GetComponent<engine::Button>()};
        });
    }

    // The introduction up to the open role panel.
    void UntilRolePanel() {
        // Waits at most 15 s of game time, about 900 frames. A timeout ends this helper but not
        // the calling test, as with any ASSERT inside a function.
        ASSERT_TRUE(RunUntil([&] { return Shown("ChooseRolePanel"); }, 15.0f));
    }
    // Closing the role panel keeps the default prop; the hide phase follows.
    void UntilHidePhase() {
        UntilRolePanel();
        // Tap() also requires the button to be visible and uncovered, and plays two frames: one
        // pressed, one released.
        Tap("ChooseRolePanel/Close");
        ASSERT_TRUE(RunUntil([&] { return Shown("TimerObject"); }, 10.0f));
    }
    // Null while no character is selected; otherwise the first entry of the selection.
    engine::GameObject* PlayerObject() const {
        return director->SelectedCharacters.empty() ? nullptr : director->SelectedCharacters[0].Get();
    }
    PlayerManager* ThePlayer() const {
        engine::GameObject* go = PlayerObject();
        return go ? go->GetComponent<PlayerManager>() : nullptr;
    }
    // Keeps one entry per record in board order, so positions still match AllPlayers: a lost
    // second record of three gives "Ann", "<gone>", "Cid".
    std::vector<std::string> Board() const {
        std::vector<std::string> out;
        for (const auto& r : director->AllPlayers) out.push_back(r ? r->PID : "<gone>");
        return out;
    }
    // Leaves out hiders that are gone, unlike Board(), so an index here need not match the one in
    // SelectedAIPlayers.
    std::vector<AIManager*> Hiders() const {
        std::vector<AIManager*> out;
        for (const auto& h : director->SelectedAIPlayers)
            if (h) out.push_back(h->GetComponent<AIManager>());
        return out;
    }
    // Needs both halves of the swap: the prop active and the character model inactive. Showing
    // both, or neither, counts as false.
    static bool ShowsProp(AIManager& ai) {
        PropsManager* p = ai.CurrentProp();
        return p && p->gameObject().activeSelf() && !ai.AIPlayerModel->activeSelf();
    }
    // Asks the engine instead of the director, so it also counts a monster the director holds no
    // reference to.
    size_t MonsterCount() const { return engine::Engine::Get().FindObjectsOfType<MonsterAI>().size(); }
};
