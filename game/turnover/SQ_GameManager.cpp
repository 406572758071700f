/*
 * Directs a turn-over level in two stages. InstantiateAIPlayers plays the introduction, brings in
 * the monster and sets gameStarted as its last act. From then on Update counts up to a random
 * time, freezes the AI hiders into props and starts BackToAI, which releases them and draws new
 * times. The flag turnOverTimeReached hands control between the two, so that only one of them is
 * at work on the cycle.
 */
#include "game/turnover/SQ_GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/data/GameConstants.h"
#include "game/data/MonsterData.h"
#include "game/level/AIManager.h"
#include "game/level/PlayerManager.h"
#include "game/monetization/AnalyticsManager.h"
#include "game/turnover/SQ_UIManager.h"

using namespace engine;

LevelInterface* SQ_GameManager::Interface() const { return SQ_UIManager::Instance(); }

void SQ_GameManager::Awake() {
    Register(this);
    MonsterIndex = MonsterData::Instance().SelectedMonster;
    SetGauge(0.0f);
    // A second turn-over level of the run must not freeze hiders during its introduction.
    gameStarted = false;
}

void SQ_GameManager::Start() {
    StartGamePlayMusic();
    // The start event has always named the Kitchen mode, whichever mode is played.
    AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData,
                                        {"Progression", "Kitchen", GameConstants::levelID(), "Start"});
    BuildLevel();
    DrawTurnOverTimes();
}

void SQ_GameManager::DrawTurnOverTimes() {
    turnOverTime = Random::Range(5.0f, 8.0f);
    turnOverStayTime = Random::Range(3.0f, 5.0f);
}

void SQ_GameManager::SetGauge(float fill) {
    if (Image* gauge = m_TurnOverFill.Get()) gauge->SetFillAmount(fill);
}

// ---- the introduction ----

Routine SQ_GameManager::InstantiateAIPlayers() {
    // Leaving here keeps gameStarted false, so neither the monster nor the turn-over cycle comes
    // into play.
    if (AIPlayersCount > static_cast<int>(AIPlayers.size())) {
        Log::Error("Number of AI players to instantiate is greater than the array size!");
        co_await WaitForNextFrame{};
        co_return;
    }
    co_await SpawnAIPlayers();
    co_await WaitForSeconds(1.0f);

    SweepOut();
    co_await WaitForSeconds(2.0f);

    SweepInShowingAIProps();
    co_await WaitForSeconds(2.0f);

    ForEachAI([](AIManager& ai) { ai.EnableRandomProp(false); });
    InstantiateMonster();
    if (SQ_UIManager* ui = SQ_UIManager::Instance()) {
        ui->TimerUI(true);
        ui->MobileUI(true);
        ui->RestartButton(true);
    }
    if (GameObject* display = m_TurnOverUI.Get()) display->SetActive(true);
    AssignTargetToAIPlayers();
    // Set last, because Update starts counting as soon as it sees this flag.
    gameStarted = true;
}

void SQ_GameManager::InstantiateMonster() {
    // The sound plays even if no monster template is found.
    Sfx(ClipType::HuntBegin);
    const TemplateRef& tmpl = TemplateAt(MonsterTemplates, MonsterIndex, "monster");
    if (!tmpl) return;
    Object::Instantiate(*tmpl, PoseOf(MonsterSpawnPoint), MonsterParent.Get());
}

void SQ_GameManager::SwitchPlayerToProps(bool val) {
    if (!SelectPlayer()) return;
    if (_PlayerManager) _PlayerManager->EnableRandomProp(val);
    if (val) Sfx(ClipType::SwitchToProps);
}

// ---- the turn-over cycle ----

void SQ_GameManager::Update() {
    // The timer stands still while the hiders are frozen. Without the second test, every frame
    // past the limit would start another BackToAI.
    if (!gameStarted || turnOverTimeReached) return;
    absoluteTimer += Time::deltaTime();
    // Three seconds into a turn-over time of 6 the gauge is half full. A time of zero shows it
    // full and avoids the division.
    SetGauge(turnOverTime > 0.0f ? absoluteTimer / turnOverTime : 1.0f);
    if (absoluteTimer < turnOverTime) return;
    turnOverTimeReached = true;
    ForEachAI([this](AIManager& ai) { AIToProps(ai, true); });
    StartRoutine(BackToAI(turnOverStayTime));
}

Routine SQ_GameManager::BackToAI(float timeToStay) {
    SetGauge(0.0f);
    co_await WaitForSeconds(timeToStay);
    ForEachAI([this](AIManager& ai) { AIToProps(ai, false); });
    // No wait lies between here and the end, so Update can't run with the flag cleared but the old
    // timer still standing. With times of 6 and 4 seconds, the hiders freeze at 6, walk on at
    // about 10, and the next count starts from zero.
    turnOverTimeReached = false;
    absoluteTimer = 0.0f;
    DrawTurnOverTimes();
}

void SQ_GameManager::AIToProps(AIManager& AI, bool val) {
    if (AILocomotion* control = AI.AIControl.Get()) {
        if (val)
            control->Stop();
        else
            control->Resume();
    }
    // The prop is switched even for a hider without a locomotion control.
    AI.EnableRandomProp(val);
}
