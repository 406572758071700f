/*
 * Builds a level's cast and runs the part of the introduction that levels share. BuildLevel loads
 * the names, shuffles the props and spawns the player; PlayerIntroTimeline then moves the camera
 * and starts InstantiateAIPlayers, where the derived class takes over and calls back into
 * SpawnAIPlayers, the sweeps and AssignTargetToAIPlayers. Position ties the lists together:
 * shuffledProps[0] belongs to the player and entry k + 1 to hider k, while AllPlayers gets the
 * player's stats before the hiders'. Changing the order of spawning breaks these links.
 */
#include "game/level/LevelDirector.h"

#include <algorithm>
#include <sstream>

#include "engine/audio/AudioListener.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/data/CharactersData.h"
#include "game/level/AIManager.h"
#include "game/level/LevelInterface.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerStats.h"
#include "game/shell/AudioManager.h"

using namespace engine;

LevelDirector* LevelDirector::Current() { return Engine::Get().FindObjectOfType<LevelDirector>(); }

void LevelDirector::Sfx(ClipType type) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(type);
}

Pose LevelDirector::PoseOf(const ObjectRef& point) {
    // An unset point gives the default pose, so the object is still created.
    if (!point) return {};
    return Pose{point->transform().position(), point->transform().rotation()};
}

void LevelDirector::ContentError(const std::string& what) const {
    Log::Error(ComponentRegistry::NameOf(*this) + ": " + what);
}

const LevelDirector::TemplateRef& LevelDirector::TemplateAt(const std::vector<TemplateRef>& list, int index,
                                                            const char* what) const {
    // Static because the function returns a reference, which must outlive the call. Callers test
    // the result for empty.
    static const TemplateRef none;
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) {
        ContentError(std::string("no ") + what + " template for monster " + std::to_string(index));
        return none;
    }
    return list[static_cast<size_t>(index)];
}

// ---- helpers ----

std::vector<int> LevelDirector::GetRandomIndices(int arraySize, int numberOfIndices) {
    std::vector<int> pool(static_cast<size_t>(std::max(arraySize, 0)));
    for (int i = 0; i < arraySize; ++i) pool[static_cast<size_t>(i)] = i;
    for (int i = 0; i < arraySize - 1; ++i) {
        // The upper bound is exclusive, and starting at i leaves the places already drawn alone.
        const int j = Random::Range(i, arraySize);
        std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(j)]);
    }
    pool.resize(static_cast<size_t>(std::clamp(numberOfIndices, 0, arraySize)));
    return pool;
}

template <class T>
std::vector<T> LevelDirector::ShuffleEnum(int startIndex, int endIndex) {
    std::vector<T> run;
    // Both ends are included, unlike the ranges given to Random: 0 to 14 makes 15 values. An end
    // below the start gives an empty list.
    for (int v = startIndex; v <= endIndex; ++v) run.push_back(static_cast<T>(v));
    int n = static_cast<int>(run.size());
    while (n > 1) {
        const int k = Random::Range(0, n);
        --n;
        std::swap(run[static_cast<size_t>(k)], run[static_cast<size_t>(n)]);
    }
    return run;
}
// The template's body is in this .cpp, so another type used elsewhere needs its own line here to
// link.
template std::vector<AllProps> LevelDirector::ShuffleEnum<AllProps>(int, int);

void LevelDirector::FetchNamesData() {
    const auto text = Resources::LoadText("Names");
    if (!text) {
        ContentError("the names resource \"Names\" is missing");
    } else {
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line, '\n')) {
            const auto b = line.find_first_not_of(" \t\r\v\f");
            // Blank lines are skipped, and the trimming also removes the carriage return of
            // Windows line endings.
            if (b == std::string::npos) continue;
            const auto e = line.find_last_not_of(" \t\r\v\f");
            Names.push_back(line.substr(b, e - b + 1));
        }
    }
    // Hiders take names from the front of the list, so the shuffle is what varies them from level
    // to level.
    ShuffleNames();
}

void LevelDirector::ShuffleNames() {
    const int count = static_cast<int>(Names.size());
    for (int i = 0; i < count; ++i) {
        const int j = Random::Range(i, count);
        std::swap(Names[static_cast<size_t>(i)], Names[static_cast<size_t>(j)]);
    }
}

Routine LevelDirector::WaitAndAction(float waitTime, std::function<void()> action) {
    co_await WaitForSeconds(waitTime);
    if (action) action();
}

// The three sweeps differ only in the value of the rig they drive.
Routine LevelDirector::LerpOrbit(void (*apply)(OrbitCameraRig&, float), float from, float to, float duration) {
    // Drives one value of the rig frame by frame: 80 to 90 over 2 seconds stands at 82.5 after
    // half a second. The time is scaled by the game's clock as deltaTime reports it, and the rig
    // is looked up each frame because it may go away meanwhile. A duration of 0 skips the loop, so
    // it never divides by zero.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (OrbitCameraRig* rig = OrbitRig.Get()) apply(*rig, from + std::clamp(elapsed / duration, 0.0f, 1.0f) * (to - from));
        elapsed += Time::deltaTime();
        co_await WaitForNextFrame{};
    }
}

Routine LevelDirector::LerpOrbitFOV(float from, float to, float duration) {
    return LerpOrbit([](OrbitCameraRig& r, float v) { r.m_Lens.FieldOfView = v; }, from, to, duration);
}
Routine LevelDirector::LerpOrbitXValue(float from, float to, float duration) {
    return LerpOrbit([](OrbitCameraRig& r, float v) { r.m_XAxis.Value = v; }, from, to, duration);
}
Routine LevelDirector::LerpOrbitYValue(float from, float to, float duration) {
    return LerpOrbit([](OrbitCameraRig& r, float v) { r.m_YAxis.Value = v; }, from, to, duration);
}

// ---- the level's start ----

void LevelDirector::StartGamePlayMusic() {
    AudioListener::SetPause(false);
    if (AudioManager* a = AudioManager::Instance.Get()) {
        a->StopSFX();
        a->StopMusic(0);
        a->PlayMusic(ClipType::GamePlayMusic, 0, false);
    }
}

void LevelDirector::BuildLevel() {
    // Names and props must be ready before the player is spawned, which takes the first prop and
    // starts the introduction.
    FetchNamesData();
    shuffledProps = ShuffleEnum<AllProps>(propStartingInd, propEndingInd);
    InstantiatePlayer();
}

void LevelDirector::InstantiatePlayer() {
    SelectedCharacters.clear();
    for (int c : CharactersData::Instance().SelectedCharacters) {
        // A bad index from the saved selection is logged and skipped instead of reading outside
        // the list.
        if (c < 0 || c >= static_cast<int>(AllCharactersData.size()) || !AllCharactersData[static_cast<size_t>(c)].Template) {
            ContentError("no template for character " + std::to_string(c));
            continue;
        }
        GameObject* go = Object::Instantiate(*AllCharactersData[static_cast<size_t>(c)].Template, PoseOf(PlayerSpawnPoint));
        _PlayerManager = go->GetComponent<PlayerManager>();
        if (!_PlayerManager) {
            ContentError("character template without a PlayerManager");
            continue;
        }
        // The hiders take their props from entry 1 on, so the player's default prop differs from
        // theirs.
        if (!shuffledProps.empty()) _PlayerManager->PropType = shuffledProps[0];
        go->name = _PlayerManager->P_ID;
        SelectedCharacters.emplace_back(go);
        CurrentCharacter = go;
        // The scene's camera hook-up: the level camera follows the player's character.
        if (OrbitCameraRig* rig = OrbitRig.Get()) rig->m_Follow = CurrentCharacter;
        // The stats sit on the director's own object, so they outlast a character that is
        // destroyed.
        auto* stats = gameObject().AddComponent<PlayerStats>();
        stats->PID = "YOU";
        stats->CaughtStatus = _PlayerManager->caughtStatus;
        AllPlayers.emplace_back(stats);
    }
    StartRoutine(PlayerIntroTimeline());
}

Routine LevelDirector::PlayerIntroTimeline() {
    // The two sweeps run side by side for 2 seconds; the later wait of 2.25 lets them finish
    // before the hiders appear and further sweeps drive the same values.
    co_await WaitForSeconds(2.0f);
    StartRoutine(LerpOrbitFOV(80, 90, 2));
    StartRoutine(LerpOrbitXValue(static_cast<float>(XInitValue), static_cast<float>(XTargetValue), 2));
    if (LevelInterface* ui = Interface()) ui->FindingPlayersUI(true);
    co_await WaitForSeconds(2.25f);
    StartRoutine(InstantiateAIPlayers());
}

// ---- the AI hiders ----

Routine LevelDirector::SpawnAIPlayers() {
    if (AIPlayersCount > static_cast<int>(AIPlayers.size())) {
        Log::Error("Number of AI players to instantiate is greater than the array size!");
        co_await WaitForNextFrame{};
    }
    // The scarcest list sets the number: 6 wanted, 8 templates, 5 spawn points and 20 names give 5
    // hiders. This keeps every index below in range.
    const int count = std::min({AIPlayersCount, static_cast<int>(AIPlayers.size()),
                                static_cast<int>(AISpawnPoints.size()), static_cast<int>(Names.size())});
    // Templates are drawn without repeats, while spawn points and names are taken in order.
    const std::vector<int> templates = GetRandomIndices(static_cast<int>(AIPlayers.size()), count);
    SelectedAIPlayers.clear();
    for (int i = 0; i < count; ++i) {
        // Up to half a second between arrivals, so the hiders drop in one by one.
        co_await WaitForSeconds(Random::Range(0.0f, 0.5f));
        const Pose spawn = PoseOf(AISpawnPoints[static_cast<size_t>(i)]);
        if (SpawnParticle)
            Object::Instantiate(*SpawnParticle, Pose{spawn.position + Vector3(0, 1, 0), Quaternion(1, 0, 0, 0)});
        const auto& tmpl = AIPlayers[static_cast<size_t>(templates[static_cast<size_t>(i)])];
        // A skipped hider adds to neither list, so SelectedAIPlayers and AllPlayers stay in step.
        if (!tmpl) continue;
        GameObject* go = Object::Instantiate(*tmpl, spawn);
        AIManager* ai = go->GetComponent<AIManager>();
        _AIManager = ai;
        if (!ai) {
            ContentError("AI hider template without an AIManager");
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
}

// Carries on from the 90 the introduction's sweep was heading for; SweepInShowingAIProps runs both
// values back.
void LevelDirector::SweepOut() {
    StartRoutine(LerpOrbitFOV(90, 100, 2));
    StartRoutine(LerpOrbitYValue(0.5f, 1.0f, 2));
    if (LevelInterface* ui = Interface()) ui->FindingPlayersUI(false);
}

void LevelDirector::SweepInShowingAIProps() {
    StartRoutine(LerpOrbitFOV(100, 90, 2));
    StartRoutine(LerpOrbitYValue(1.0f, 0.5f, 2));
    for (size_t k = 0; k < SelectedAIPlayers.size(); ++k) {
        if (!SelectedAIPlayers[k]) continue;
        if (AIManager* ai = SelectedAIPlayers[k]->GetComponent<AIManager>()) {
            // Entry 0 is the player's, so hider 0 gets entry 1. A hider beyond the end of the run
            // keeps the PropType it had.
            if (k + 1 < shuffledProps.size()) ai->PropType = shuffledProps[k + 1];
            ai->EnableRandomProp(true);
        }
    }
}

void LevelDirector::LateUpdate() {
    // The list is rebuilt each frame, so a hider that has left or been destroyed drops out by
    // itself; clearing keeps the memory for the next frame.
    m_Tags.clear();
    for (size_t k = 0; k < SelectedAIPlayers.size(); ++k)
        if (AIManager* ai = HiderAI(k)) m_Tags.push_back(NameTagSpacing::Of(*ai));
    if (PlayerManager* player = _PlayerManager.Get()) m_Tags.push_back(NameTagSpacing::Of(*player));
    m_TagSpacing.Space(m_Tags);
}

// Finds hider k's AIManager through a cached link, which spares a component search per hider and
// frame. k must be below SelectedAIPlayers.size().
AIManager* LevelDirector::HiderAI(size_t k) const {
    GameObject* hider = SelectedAIPlayers[k].Get();
    if (!hider) return nullptr;
    // When a hider is erased, the ones behind it move down a place, and the comparison below then
    // finds their links out of date and renews them.
    if (m_HiderLinks.size() != SelectedAIPlayers.size()) m_HiderLinks.resize(SelectedAIPlayers.size());
    HiderLink& link = m_HiderLinks[k];
    // A hider's AIManager goes only with the hider (a destroyed one reads as empty): looked for again
    // when another object stands in this place of the list, or that one is on its way out.
    AIManager* ai = link.hider == hider ? link.ai.Get() : nullptr;
    if (!ai || ai->IsPendingDestroy()) {
        ai = hider->GetComponent<AIManager>();
        link = {hider, ai};
    }
    return ai;
}

// Runs the action on the hiders that still exist. The action must not erase from
// SelectedAIPlayers, or the next hider would be passed over.
void LevelDirector::ForEachAI(const std::function<void(AIManager&)>& action) const {
    for (size_t k = 0; k < SelectedAIPlayers.size(); ++k)
        if (AIManager* ai = HiderAI(k)) action(*ai);
}

bool LevelDirector::SelectPlayer() {
    if (characterIndex < 0 || characterIndex >= static_cast<int>(SelectedCharacters.size())) return false;
    CurrentCharacter = SelectedCharacters[static_cast<size_t>(characterIndex)];
    if (!CurrentCharacter) return false;
    // May come out empty although true is returned, so callers test _PlayerManager as well.
    _PlayerManager = CurrentCharacter->GetComponent<PlayerManager>();
    return true;
}

void LevelDirector::AssignTargetToAIPlayers() {
    StartRoutine(WaitAndAction(1.0f, [this] {
        // Counted when the delay is over, not when it starts, so hiders removed meanwhile take no
        // point.
        const int count = static_cast<int>(SelectedAIPlayers.size());
        const std::vector<int> idx = GetRandomIndices(static_cast<int>(AITargetPoints.size()), count);
        // Each hider gets a different point. With 6 hiders and 4 points, the last two get no
        // target here.
        for (size_t k = 0; k < SelectedAIPlayers.size() && k < idx.size(); ++k) {
            if (!SelectedAIPlayers[k]) continue;
            if (AIManager* ai = SelectedAIPlayers[k]->GetComponent<AIManager>()) {
                _AIManager = ai;
                ai->SetTarget(AITargetPoints[static_cast<size_t>(idx[k])]);
            }
        }
    }));
}
