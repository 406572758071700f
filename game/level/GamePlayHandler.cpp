#include "game/level/GamePlayHandler.h"

#include <algorithm>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/level/AIManager.h"
#include "game/level/LevelBase.h"
#include "game/level/MonsterAI.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level/PlayerStats.h"
#include "game/level/UIManager.h"
#include "game/monetization/AdsManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/DragRotateImage.h"
#include "game/shell/LookAtCamera.h"

using namespace engine;

namespace {

void Sfx(ClipType type) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(type);
}

Pose PoseOf(const Ref<GameObject>& point) {
    if (!point) return {};
    return Pose{point->transform().position(), point->transform().rotation()};
}

UIManager* UI() { return UIManager::Instance(); }

}  // namespace

void GamePlayHandler::Awake() {
    Register(this);
    Ref<GamePlayHandler> self(this);
    for (auto& b : HideControls)
        if (b) b->onClick.AddListener([self] {
            if (self) self->HidePlayer();
        });
    for (auto& b : MonsterControls)
        if (b) b->onClick.AddListener([self] {
            if (self) self->BeTheMonster();
        });
    const int id = GameData::Instance().LevelID();
    if (id >= 0 && id < static_cast<int>(Levels.size()) && Levels[static_cast<size_t>(id)]) {
        GameObject* level = Object::Instantiate(*Levels[static_cast<size_t>(id)]);
        CurrentLevel = level->GetComponent<LevelBase>();
    } else {
        Log::Error("GamePlayHandler: no level object for level index " + std::to_string(id));
    }
    MonsterIndex = MonsterData::Instance().SelectedMonster;
}

void GamePlayHandler::Start() {
    AudioListener::SetPause(false);
    if (AudioManager* a = AudioManager::Instance.Get()) {
        a->StopSFX();
        a->StopMusic(0);
        a->PlayMusic(ClipType::GamePlayMusic, 0, false);
    }
    FetchNamesData();
    shuffledProps = ShuffleEnum<AllProps>(propStartingInd, propEndingInd);
    InstantiatePlayer();
}

// ---- helpers ----

std::vector<int> GamePlayHandler::GetRandomIndices(int arraySize, int numberOfIndices) {
    std::vector<int> pool(static_cast<size_t>(std::max(arraySize, 0)));
    for (int i = 0; i < arraySize; ++i) pool[static_cast<size_t>(i)] = i;
    for (int i = 0; i < arraySize - 1; ++i) {
        const int j = Random::Range(i, arraySize);
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
    }
    pool.resize(static_cast<size_t>(std::clamp(numberOfIndices, 0, arraySize)));
    return pool;
}

template <class T>
std::vector<T> GamePlayHandler::ShuffleEnum(int startIndex, int endIndex) {
    std::vector<T> run;
    for (int v = startIndex; v <= endIndex; ++v) run.push_back(static_cast<T>(v));
    int n = static_cast<int>(run.size());
    while (n > 1) {
        const int k = Random::Range(0, n);
        --n;
        std::swap(run[static_cast<size_t>(k)], run[static_cast<size_t>(n)]);
    }
    return run;
}
template std::vector<AllProps> GamePlayHandler::ShuffleEnum<AllProps>(int, int);

void GamePlayHandler::FetchNamesData() {
    const auto text = Resources::LoadText("Names");
    if (!text) {
        Log::Error("GamePlayHandler: the names resource \"Names\" is missing");
    } else {
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line, '\n')) {
            const auto b = line.find_first_not_of(" \t\r\v\f");
            if (b == std::string::npos) continue;
            const auto e = line.find_last_not_of(" \t\r\v\f");
            Names.push_back(line.substr(b, e - b + 1));
        }
    }
    ShuffleNames();
}

void GamePlayHandler::ShuffleNames() {
    const int count = static_cast<int>(Names.size());
    for (int i = 0; i < count; ++i) {
        const int j = Random::Range(i, count);
        std::swap(Names[static_cast<size_t>(i)], Names[static_cast<size_t>(j)]);
    }
}

Routine GamePlayHandler::WaitAndAction(float waitTime, std::function<void()> action) {
    co_await WaitForSeconds(waitTime);
    if (action) action();
}

// The three sweeps differ only in the value of the rig they drive.
Routine GamePlayHandler::LerpOrbit(void (*apply)(OrbitCameraRig&, float), float from, float to, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (OrbitCameraRig* rig = OrbitRig.Get()) apply(*rig, from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
        elapsed += Time::deltaTime();
        co_await WaitForNextFrame{};
    }
}

Routine GamePlayHandler::LerpOrbitFOV(float from, float to, float duration) {
    return LerpOrbit([](OrbitCameraRig& r, float v) { r.m_Lens.FieldOfView = v; }, from, to, duration);
}
Routine GamePlayHandler::LerpOrbitXValue(float from, float to, float duration) {
    return LerpOrbit([](OrbitCameraRig& r, float v) { r.m_XAxis.Value = v; }, from, to, duration);
}
Routine GamePlayHandler::LerpOrbitYValue(float from, float to, float duration) {
    return LerpOrbit([](OrbitCameraRig& r, float v) { r.m_YAxis.Value = v; }, from, to, duration);
}

// ---- the player ----

void GamePlayHandler::InstantiatePlayer() {
    SelectedCharacters.clear();
    for (int c : CharactersData::Instance().SelectedCharacters) {
        if (c < 0 || c >= static_cast<int>(AllCharactersData.size()) || !AllCharactersData[static_cast<size_t>(c)].Template) {
            Log::Error("GamePlayHandler: no template for character " + std::to_string(c));
            continue;
        }
        GameObject* go = Object::Instantiate(*AllCharactersData[static_cast<size_t>(c)].Template, PoseOf(PlayerSpawnPoint));
        _PlayerManager = go->GetComponent<PlayerManager>();
        if (!_PlayerManager) {
            Log::Error("GamePlayHandler: character template without a PlayerManager");
            continue;
        }
        if (!shuffledProps.empty()) _PlayerManager->PropType = shuffledProps[0];
        go->name = _PlayerManager->P_ID;
        SelectedCharacters.emplace_back(go);
        CurrentCharacter = go;
        // The scene's camera hook-up: the level camera follows the player's character.
        if (OrbitCameraRig* rig = OrbitRig.Get()) rig->m_Follow = CurrentCharacter;
        auto* stats = gameObject().AddComponent<PlayerStats>();
        stats->PID = "YOU";
        stats->CaughtStatus = _PlayerManager->caughtStatus;
        AllPlayers.emplace_back(stats);
    }
    StartRoutine(PlayerIntroTimeline());
}

Routine GamePlayHandler::PlayerIntroTimeline() {
    co_await WaitForSeconds(2.0f);
    StartRoutine(LerpOrbitFOV(80, 90, 2));
    StartRoutine(LerpOrbitXValue(static_cast<float>(XInitValue), static_cast<float>(XTargetValue), 2));
    if (UIManager* ui = UI()) ui->FindingPlayersUI(true);
    co_await WaitForSeconds(2.25f);
    StartRoutine(InstantiateAIPlayers());
}

// ---- the introduction ----

Routine GamePlayHandler::InstantiateAIPlayers() {
    if (AIPlayersCount > static_cast<int>(AIPlayers.size())) {
        Log::Error("Number of AI players to instantiate is greater than the array size!");
        co_await WaitForNextFrame{};
    }
    const int count = std::min({AIPlayersCount, static_cast<int>(AIPlayers.size()),
                                static_cast<int>(AISpawnPoints.size()), static_cast<int>(Names.size())});
    const std::vector<int> templates = GetRandomIndices(static_cast<int>(AIPlayers.size()), count);
    SelectedAIPlayers.clear();
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds(Random::Range(0.0f, 0.5f));
        const Pose spawn = PoseOf(AISpawnPoints[static_cast<size_t>(i)]);
        if (SpawnParticle)
            Object::Instantiate(*SpawnParticle, Pose{spawn.position + Vector3(0, 1, 0), Quaternion(1, 0, 0, 0)});
        const auto& tmpl = AIPlayers[static_cast<size_t>(templates[static_cast<size_t>(i)])];
        if (!tmpl) continue;
        GameObject* go = Object::Instantiate(*tmpl, spawn);
        AIManager* ai = go->GetComponent<AIManager>();
        _AIManager = ai;
        if (!ai) {
            Log::Error("GamePlayHandler: AI hider template without an AIManager");
            continue;
        }
        ai->AssignAIID(Names[static_cast<size_t>(i)]);
        go->name = ai->AI_ID;
        SelectedAIPlayers.emplace_back(go);
        auto* stats = gameObject().AddComponent<PlayerStats>();
        stats->PID = ai->AI_ID;
        stats->CaughtStatus = ai->caughtStatus;
        AllPlayers.emplace_back(stats);
        Sfx(ClipType::AIPlayerFound);
    }
    co_await WaitForSeconds(1.0f);

    StartRoutine(LerpOrbitFOV(90, 100, 2));
    StartRoutine(LerpOrbitYValue(0.5f, 1.0f, 2));
    if (UIManager* ui = UI()) ui->FindingPlayersUI(false);
    ChoseRoleUI();
    co_await WaitForSeconds(0.1f);  // holds while the role panel keeps the time scale at 0

    if (isPlayerMonster)
        co_await PlayerToMonster();
    else
        co_await AIToMonster();
    co_await WaitForSeconds(1.0f);

    StartRoutine(LerpOrbitFOV(100, 90, 2));
    StartRoutine(LerpOrbitYValue(1.0f, 0.5f, 2));
    for (size_t k = 0; k < SelectedAIPlayers.size(); ++k) {
        if (!SelectedAIPlayers[k]) continue;
        if (AIManager* ai = SelectedAIPlayers[k]->GetComponent<AIManager>()) {
            if (k + 1 < shuffledProps.size()) ai->PropType = shuffledProps[k + 1];
            ai->EnableRandomProp(true);
        }
    }
    if (!isPlayerMonster && _PlayerManager) {
        _PlayerManager->EnableRandomProp(true);
        _PlayerManager->DisableIDCanvas();
    }
    co_await WaitForSeconds(2.0f);

    for (auto& h : SelectedAIPlayers)
        if (h)
            if (AIManager* ai = h->GetComponent<AIManager>()) ai->EnableRandomProp(false);
    UIManager* ui = UI();
    if (!isPlayerMonster && ui) {
        ui->TimerUI(true);
        ui->MobileUI(true);
    }
    RemovePlayer(isPlayerMonster);
    if (ui) ui->RestartButton(true);
    AssignTargetToAIPlayers();
    if (!isPlayerMonster) co_return;

    co_await WaitForSeconds(1.0f);
    for (auto& h : SelectedAIPlayers)
        if (h)
            if (AIManager* ai = h->GetComponent<AIManager>()) ai->InstantHide();
    if ((ui = UI())) {
        ui->MobileUI(true);
        co_await ui->WaitForAIToHide(3);
    }
    if ((ui = UI())) ui->MobileUI(false);
    InstantiatePlayerMonster();
}

void GamePlayHandler::ChoseRoleUI() {
    UIManager* ui = UI();
    if (ui) ui->RoleSelection();
    for (size_t j = 5; j <= 10 && j < shuffledProps.size(); ++j) {
        const AllProps prop = shuffledProps[j];
        if (!ui) break;
        engine::Button* button = ui->ChooseRoleBtns(prop);
        if (!button) continue;
        Ref<GamePlayHandler> self(this);
        button->onClick.AddListener([self, prop] {
            AdsManager::ShowRewarded(
                [self, prop] {
                    if (!self) return;
                    if (self->_PlayerManager) self->_PlayerManager->PropType = prop;
                    if (UIManager* u = UI()) u->AbortRoleSelection();
                },
                "GamePlay_ChooseProp");
        });
    }
    Time::SetTimeScale(0.0f);
}

void GamePlayHandler::BeTheMonster() {
    Ref<GamePlayHandler> self(this);
    AdsManager::ShowRewarded(
        [self] {
            if (!self) return;
            self->isPlayerMonster = true;
            if (UIManager* u = UI()) u->AbortRoleSelection();
        },
        "BeTheMonster");
}

Routine GamePlayHandler::AIToMonster() {
    if (SelectedAIPlayers.empty()) co_return;
    const int r = Random::Range(0, static_cast<int>(SelectedAIPlayers.size()));
    Ref<GameObject> revealed = SelectedAIPlayers[static_cast<size_t>(r)];
    Ref<AIManager> ai = revealed ? revealed->GetComponent<AIManager>() : nullptr;
    if (ai) ai->TurnAIToMonster(MonsterIndex, true);
    SelectedAIPlayers.erase(SelectedAIPlayers.begin() + r);
    if (static_cast<size_t>(r + 1) < AllPlayers.size()) AllPlayers.erase(AllPlayers.begin() + r + 1);
    co_await WaitForSeconds(0.5f);
    Sfx(ClipType::HunterStretch);
    co_await WaitForSeconds(2.5f);
    if (ai) ai->DestroyMonster();
}

Routine GamePlayHandler::PlayerToMonster() {
    if (_PlayerManager) _PlayerManager->TurnPlayerToMonster(MonsterIndex, true);
    if (characterIndex >= 0 && characterIndex < static_cast<int>(AllPlayers.size()))
        AllPlayers.erase(AllPlayers.begin() + characterIndex);
    co_await WaitForSeconds(0.5f);
    Sfx(ClipType::HunterStretch);
    co_await WaitForSeconds(2.5f);
}

void GamePlayHandler::RemovePlayer(bool val) {
    if (!val) return;
    if (characterIndex < 0 || characterIndex >= static_cast<int>(SelectedCharacters.size())) return;
    CurrentCharacter = SelectedCharacters[static_cast<size_t>(characterIndex)];
    if (!CurrentCharacter) return;
    _PlayerManager = CurrentCharacter->GetComponent<PlayerManager>();
    if (_PlayerManager) _PlayerManager->DestroyPlayer();
}

void GamePlayHandler::AssignTargetToAIPlayers() {
    StartRoutine(WaitAndAction(1.0f, [this] {
        const int count = static_cast<int>(SelectedAIPlayers.size());
        const std::vector<int> idx = GetRandomIndices(static_cast<int>(AITargetPoints.size()), count);
        for (size_t k = 0; k < SelectedAIPlayers.size() && k < idx.size(); ++k) {
            if (!SelectedAIPlayers[k]) continue;
            if (AIManager* ai = SelectedAIPlayers[k]->GetComponent<AIManager>())
                ai->SetTarget(AITargetPoints[static_cast<size_t>(idx[k])]);
        }
    }));
}

// ---- hide phase and hunt ----

void GamePlayHandler::SwitchPlayerToProps(bool val) {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(SelectedCharacters.size())) return;
    CurrentCharacter = SelectedCharacters[static_cast<size_t>(characterIndex)];
    if (!CurrentCharacter) return;
    _PlayerManager = CurrentCharacter->GetComponent<PlayerManager>();
    if (_PlayerManager) _PlayerManager->EnableRandomProp(val);
    if (UIManager* ui = UI()) ui->HideButton(val);
    if (val) Sfx(ClipType::SwitchToProps);
}

void GamePlayHandler::HidePlayer() {
    SwitchPlayerToProps(true);
    InstantiateMonster();
}

void GamePlayHandler::InstantiateMonster() {
    Sfx(ClipType::HuntBegin);
    if (UIManager* ui = UI()) {
        ui->TimerUI(false);
        ui->MobileUI(false);
        ui->HideButton(false);
        ui->RecordScreen(true);
    }
    if (MonsterIndex < 0 || MonsterIndex >= static_cast<int>(MonsterTemplates.size()) ||
        !MonsterTemplates[static_cast<size_t>(MonsterIndex)]) {
        Log::Error("GamePlayHandler: no monster template for monster " + std::to_string(MonsterIndex));
        return;
    }
    GameObject* monster = Object::Instantiate(*MonsterTemplates[static_cast<size_t>(MonsterIndex)],
                                              PoseOf(MonsterSpawnPoint), MonsterParent.Get());
    _MonsterAI = monster->GetComponent<MonsterAI>();

    ShuffledTargetPoints = GetRandomIndices(static_cast<int>(MonsterTargetPoint.size()), MonsterMaxTries);
    if (_PlayerManager && !_PlayerManager->doHaveRegion && ShuffledTargetPoints.size() >= 4 && CurrentCharacter) {
        const int m = Random::Range(2, 4);
        MonsterTargetPoint[static_cast<size_t>(ShuffledTargetPoints[static_cast<size_t>(m)])] = CurrentCharacter;
    }
    MonsterTargetIndex = 0;

    if (MonsterCamera) MonsterCamera->SetActive(true);
    if (OrbitRigObjects) OrbitRigObjects->SetActive(false);
    if (LookAtCamera* look = _LookAtCamera.Get()) {
        look->initialPos = CurrentCharacter;
        if (_MonsterAI) look->LookAtTarget = _MonsterAI->lookAtPoint;
        look->LerpToTaget(look->initialPos, look->targetPos, 1.0f);
    }
    StartRoutine(MonsterEntry());
}

Routine GamePlayHandler::MonsterEntry() {
    co_await WaitForSeconds(1.0f);
    if (EntryDoor)
        if (Animator* anim = EntryDoor->GetComponent<Animator>()) anim->SetEnabled(true);
    Sfx(ClipType::DoorOpen);
    MonsterSetTarget();
}

void GamePlayHandler::MonsterSetTarget() {
    MonsterAI* monster = _MonsterAI.Get();
    if (MonsterTargetIndex >= MonsterMaxTries ||
        MonsterTargetIndex >= static_cast<int>(ShuffledTargetPoints.size())) {
        if (monster) monster->canMove = false;
        if (UIManager* ui = UI()) ui->LevelEndPopup(true);
        return;
    }
    if (monster) {
        monster->canMove = true;
        const int point = ShuffledTargetPoints[static_cast<size_t>(MonsterTargetIndex)];
        monster->OnTargetArrived(MonsterTargetPoint[static_cast<size_t>(point)]);
    }
    ++MonsterTargetIndex;
}

void GamePlayHandler::InstantiatePlayerMonster() {
    UIManager* ui = UI();
    if (ui) ui->ScanUI();
    Sfx(ClipType::HuntBegin);
    if (ui) {
        ui->TimerUI(false);
        ui->MobileUI(false);
        ui->HideButton(false);
        ui->RecordScreen(true);
    }
    if (MonsterIndex < 0 || MonsterIndex >= static_cast<int>(PlayerMonsters.size()) ||
        !PlayerMonsters[static_cast<size_t>(MonsterIndex)]) {
        Log::Error("GamePlayHandler: no player monster template for monster " + std::to_string(MonsterIndex));
        return;
    }
    GameObject* go = Object::Instantiate(*PlayerMonsters[static_cast<size_t>(MonsterIndex)], PoseOf(PlayerMonsterSpawnPoint));
    PlayerMonster = go->GetComponent<PlayerMonsterAI>();
    if (PlayerMonster) PlayerMonster->CameraSettings(PlayerMonsterCamFOV);
    if (OrbitRigObjects) OrbitRigObjects->SetActive(false);
    if (DragController) DragController->player = go;
}
