/*
 * Walks a character along linked waypoints and turns it into a prop at the last one. SetTarget
 * starts a leg, the arrival listener calls OnTargetArrived, and that picks the next waypoint until
 * one is marked isLastTarget. AITarget holds the place in this chain and is shared by the walk and
 * by the two shortcuts, InstantHide and FinishHiding, which move the character directly.
 */
#include "game/level/AIManager.h"

#include "engine/core/GameObject.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/level/AITargetManager.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelDirector.h"
#include "game/level/PropsManager.h"
#include "game/level/ShapeChange.h"

using engine::Ref;

namespace {
void Show(const Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void AIManager::Awake() {
    if (!AIControl) AIControl = gameObject().GetComponentInChildren<engine::AILocomotion>(true);
    // The controller's arrival notification drives the waypoint walk.
    if (AIControl) {
        // The listener holds a Ref and tests it, so a notification after this component is
        // destroyed does nothing.
        Ref<AIManager> self(this);
        m_ArrivedListener = AIControl->onArrived.AddListener([self] {
            if (self) self->OnTargetArrived();
        });
    }
}

void AIManager::Start() {
    // The name tag is seen through the director's main camera.
    if (LevelDirector* director = LevelDirector::Current())
        if (IDCanvas && director->MainCam) IDCanvas->worldCamera = director->MainCam;
}

PropsManager* AIManager::CurrentProp() const {
    const auto i = static_cast<size_t>(PropType);
    if (i >= PropsList.size() || !PropsList[i]) return nullptr;
    const engine::GameObject* shape = PropsList[i].Get();
    // The found component is cached with the shape it came from. It is looked up again when
    // PropType leads to another shape, or when the cached component is gone or about to be
    // destroyed.
    PropsManager* prop = m_PropOf == shape ? m_Prop.Get() : nullptr;
    if (!prop || prop->IsPendingDestroy()) {
        prop = shape->GetComponent<PropsManager>();
        m_PropOf = shape;
        m_Prop = prop;
    }
    return prop;
}

// True shows the prop and hides the body and face; false does the reverse. The shape-change effect
// plays both ways.
void AIManager::EnableRandomProp(bool val) {
    const auto i = static_cast<size_t>(PropType);
    if (i < PropsList.size()) Show(PropsList[i], val);
    Show(AIPlayerModel, !val);
    Show(AIPlayerFace, !val);
    PlayShapeChange(switchParticles, AIPlayerModel);
    DisableIDCanvas(val);
}

// True shows the name tag and false hides it. A request to show it is turned into hiding while the
// player is the monster.
void AIManager::DisableIDCanvas(bool val) {
    // When the player hunts, a name over a prop would give the hider away.
    if (val)
        if (const GamePlayHandler* director = GamePlayHandler::Instance(); director && director->isPlayerMonster)
            val = false;
    if (IDCanvas) IDCanvas->gameObject().SetActive(val);
}

void AIManager::TurnAIToMonster(int monsterIndex, bool val) {
    if (monsterIndex >= 0 && static_cast<size_t>(monsterIndex) < MonsterMesh.size())
        Show(MonsterMesh[static_cast<size_t>(monsterIndex)], true);
    Show(AIPlayerModel, !val);
    Show(AIPlayerFace, !val);
    PlayShapeChange(switchParticles, AIPlayerModel);
    DisableIDCanvas(val);
}

void AIManager::DestroyMonster() {
    PlayShapeChange(switchParticles, AIPlayerModel);
    engine::Object::Destroy(&gameObject(), 0.1f);
}

void AIManager::AssignAIID(const std::string& id) {
    AI_ID = id;
    if (IDText) IDText->text = id;
}

void AIManager::SetTarget(const Ref<engine::GameObject>& target) {
    if (!target) return;
    // A target without an AITargetManager leaves AITarget empty. The character still walks there,
    // but on arrival finds no next waypoint and stays in its own shape.
    AITarget = target->GetComponent<AITargetManager>();
    if (AIControl) {
        AIControl->SetTarget(&target->transform());
        AIControl->Move();
    }
}

// An empty result means the chain ends here: no current waypoint or no links from it. With several
// links the choice is random, so two calls may differ.
Ref<engine::GameObject> AIManager::ChooseNextTarget() const {
    if (!AITarget) return nullptr;
    const auto& next = AITarget->NextTargets;
    if (next.empty()) return nullptr;
    if (next.size() == 1) return next[0];
    return next[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(next.size())))];
}

void AIManager::OnTargetArrived() {
    if (AITarget && AITarget->isLastTarget) {
        if (AIControl) AIControl->ClearTarget();
        EnableRandomProp(true);
        return;
    }
    if (Ref<engine::GameObject> next = ChooseNextTarget()) SetTarget(next);
}

void AIManager::HideHere() {
    if (AIControl) {
        AIControl->ClearTarget();
        AIControl->Stop();
    }
    EnableRandomProp(true);
}

// Jumps at most one waypoint ahead. If that one is not the last, the character stands there with
// it as its target, and the walk goes on.
void AIManager::InstantHide() {
    if (!AITarget) return;
    if (AITarget->isLastTarget) {
        transform().SetPositionAndRotation(AITarget->transform().position(), AITarget->transform().rotation());
        HideHere();
        return;
    }
    Ref<engine::GameObject> next = ChooseNextTarget();
    if (!next) return;
    SetTarget(next);
    transform().SetPositionAndRotation(next->transform().position(), next->transform().rotation());
    // SetTarget has replaced AITarget, so this tests the waypoint just reached, not the one
    // before.
    if (AITarget && AITarget->isLastTarget) HideHere();
}

void AIManager::FinishHiding() {
    // A hidden body means the change has already happened; going on would move the prop and play
    // the effect again.
    if (AIPlayerModel && !AIPlayerModel->activeSelf()) return;  // a prop already
    // The rest of the walk at once, chosen as the walk would have chosen it; the hops are bounded
    // so that waypoints linked in a ring cannot hold the hunt.
    for (int hop = 0; AITarget && !AITarget->isLastTarget && hop < 64; ++hop) {
        Ref<engine::GameObject> next = ChooseNextTarget();
        if (!next) break;
        AITarget = next->GetComponent<AITargetManager>();
    }
    // If the chain broke off or the hops ran out, the character is not moved and hides where it
    // stands.
    if (AITarget && AITarget->isLastTarget)
        transform().SetPositionAndRotation(AITarget->transform().position(), AITarget->transform().rotation());
    HideHere();
}

void AIManager::SwitchRoutine() { StartRoutine(ShowAndHideRoutine()); }

// Shows the prop for one second, then brings the character back; the walk itself is not stopped.
engine::Routine AIManager::ShowAndHideRoutine() {
    EnableRandomProp(true);
    co_await engine::WaitForSeconds(1.0f);
    EnableRandomProp(false);
}
