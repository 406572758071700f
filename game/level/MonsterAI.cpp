/*
 * Runs the monster's hunt as a loop: OnTargetArrived sends the agent off, Update watches the walk,
 * and StopSequence pauses at the goal before GrabProps picks an outcome from the stored region.
 * AIFound and GrabAndThrow finish by asking GamePlayHandler for another target, while PlayerFound
 * finishes with the level-end popup. Touching the player outside a region starts PlayerFound
 * directly, without a stop. The sequences are coroutines that span several seconds, so objects can
 * disappear between waits and their Refs are tested again after them. hasReachedDestination and
 * m_EatingPlayer are the flags that keep a stop or a catch from starting twice.
 */
#include "game/level/MonsterAI.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/level/AIManager.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/HandHold.h"
#include "game/level/HidingAdvice.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerStats.h"
#include "game/level/PropsManager.h"
#include "game/level/PropsRegionHandler.h"
#include "game/level/PropsType.h"
#include "game/level/UIManager.h"
#include "game/shell/AudioManager.h"

using namespace engine;

namespace {
void Sfx(ClipType type) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(type);
}
void NextTarget() {
    if (GamePlayHandler* d = GamePlayHandler::Instance()) d->MonsterSetTarget();
}
}  // namespace

void MonsterAI::Start() {
    agent = GetComponent<NavMeshAgent>();
    anim = gameObject().GetComponentInChildren<Animator>(true);
    hasReachedDestination = false;
    // Nothing in this class sets it back to true, so Update stays idle until other code allows
    // movement.
    canMove = false;
    canExitPlayerCollider = true;
    // Without a GamePlayHandler the pointer stays null and MarkCaught does nothing.
    if (GamePlayHandler* d = GamePlayHandler::Instance()) AllPlayerUpdatedData = &d->AllPlayers;
}

void MonsterAI::SetAnim(const char* parameter, bool value) {
    if (anim) anim->SetBool(parameter, value);
}

// Begins a walk rather than ending one: clearing hasReachedDestination lets Update watch for
// arrival again, and isStopped is lifted in case the agent was halted.
void MonsterAI::OnTargetArrived(const Ref<GameObject>& newTarget) {
    hasReachedDestination = false;
    // The agent is fetched here as well, so a target handed over before Start still gets a path.
    if (!agent) agent = GetComponent<NavMeshAgent>();
    if (agent && newTarget) {
        agent->isStopped = false;
        agent->SetDestination(newTarget->transform().position());
    }
    activeTarget = newTarget;
}

void MonsterAI::Update() {
    if (hasReachedDestination || !canMove || !agent) return;
    const float speed = glm::length(agent->velocity());
    if (anim) anim->SetFloat("Blend", speed);
    // Footsteps while it walks: how a hider hears it coming.
    if (speed > kStepMinSpeed) {
        m_StepTimer -= Time::deltaTime();
        if (m_StepTimer <= 0.0f) {
            // The first step sounds at once because the timer rests at zero. With frames of 0.25 s
            // it then runs 0.6, 0.35, 0.1, -0.15, so the next step sounds on the third frame and
            // the overshoot is dropped.
            m_StepTimer = kStepInterval;
            Sfx(ClipType::MonsterSteps);
        }
    } else {
        m_StepTimer = 0.0f;
    }
    // While the path is still being computed, the remaining distance does not describe the new
    // target yet and could pass for an arrival.
    if (agent->pathPending()) return;
    if (agent->remainingDistance() <= agent->stoppingDistance) {
        // Set before the routine starts, so the next Update returns early instead of starting a
        // second StopSequence.
        hasReachedDestination = true;
        StartRoutine(StopSequence());
    }
}

Routine MonsterAI::StopSequence() {
    if (anim) anim->SetFloat("Blend", 0.0f);
    if (activeTarget) transform().SetRotation(activeTarget->transform().rotation());
    co_await WaitForSeconds(1.0f);
    // Standing on a hider inside a region must not make its prop safe: once contact ends, or after
    // another second, the region is inspected as at any other stop, unless the player is being eaten.
    float waited = 0.0f;
    // OnCollisionExit empties _PlayerManager and a catch clears canExitPlayerCollider, so either
    // one ends this wait early.
    while (_PlayerManager && canExitPlayerCollider && waited < 1.0f) {
        co_await WaitForNextFrame{};
        waited += Time::deltaTime();
    }
    if (m_EatingPlayer) co_return;
    GrabProps();
}

// Picks one outcome in order of priority: an out-of-place hider, then a prop of the region to
// throw, then simply the next target. Each path must start a sequence or call NextTarget, or the
// monster would stay where it stopped.
void MonsterAI::GrabProps() {
    PropsRegionHandler* region = PropsRegion.Get();
    if (!region) {
        NextTarget();
        return;
    }
    region->UpdateIrrelevantProps();
    // Entries whose hider has left the level (or is already in this monster's hand) cannot be
    // caught again. The monster may sit under a parent, so the hand is told by the hierarchy.
    GrabableProps.clear();
    for (const auto& p : region->IrrelevantProps) {
        if (!p) continue;
        GameObject& hider = p->transform().root().gameObject();
        if (hider.IsPendingDestroy() || p->transform().IsChildOf(transform())) continue;
        GrabableProps.push_back(p);
    }
    RegionalProps.clear();
    for (const auto& p : region->RegionProps)
        if (p) RegionalProps.push_back(p);

    // A prop is a child of its hider, and PlayerFound and AIFound look for the manager on the root
    // itself. A hider must therefore be a root object: under a shared parent, that parent would be
    // grabbed and destroyed instead.
    auto hiderOf = [](const Ref<PropsManager>& p) { return Ref<GameObject>(&p->transform().root().gameObject()); };
    if (GrabableProps.size() == 1) {
        const auto& p = GrabableProps[0];
        if (p->_PropsType == PropsType::PlayerProps)
            StartRoutine(PlayerFound(hiderOf(p), PropsRegion));
        else
            StartRoutine(AIFound(hiderOf(p)));
        return;
    }
    if (GrabableProps.size() >= 2) {
        // The player goes before any computer hider: with AI, player, AI in the list, the player
        // is taken and no random pick is made.
        for (const auto& p : GrabableProps)
            if (p->_PropsType == PropsType::PlayerProps) {
                StartRoutine(PlayerFound(hiderOf(p), PropsRegion));
                return;
            }
        const int k = Random::Range(0, static_cast<int>(GrabableProps.size()));
        StartRoutine(AIFound(hiderOf(GrabableProps[static_cast<size_t>(k)])));
        return;
    }
    // Reached only when no hider can be grabbed, so an ordinary prop is thrown instead.
    if (!RegionalProps.empty()) {
        const size_t k = RegionalProps.size() == 1
                             ? 0
                             : static_cast<size_t>(Random::Range(0, static_cast<int>(RegionalProps.size())));
        StartRoutine(GrabAndThrow(Ref<GameObject>(&RegionalProps[k]->gameObject())));
        return;
    }
    NextTarget();
}

void MonsterAI::AttachToHand(GameObject& obj, HandHold::Pose pose) {
    // With no hand assigned, the object is attached to the monster itself.
    GameObject* hand = handTransform ? handTransform.Get() : &gameObject();
    HandHold::Attach(obj, *hand, gameObject(), pose);
}

void MonsterAI::MarkCaught(const std::string& pid) {
    if (!AllPlayerUpdatedData) return;
    for (auto& record : *AllPlayerUpdatedData)
        if (record && record->PID == pid) record->CaughtStatus = true;
}

// The final catch: the hider is grabbed after 1 s, destroyed after 2 s, and the popup opens after
// about 7 s. m_EatingPlayer is set before the first wait and not cleared in this class, so contact
// and inspection cannot both run the sequence.
Routine MonsterAI::PlayerFound(Ref<GameObject> hider, Ref<PropsRegionHandler> region) {
    if (m_EatingPlayer || !hider) co_return;
    m_EatingPlayer = true;
    if (UIManager* ui = UIManager::Instance()) {
        const PlayerManager* pm = hider->GetComponent<PlayerManager>();
        // Where the player's prop would have blended in, from every region of the level.
        std::vector<const PropsRegionHandler*> regions;
        if (pm)
            for (PropsRegionHandler* r : Engine::Get().FindObjectsOfType<PropsRegionHandler>()) regions.push_back(r);
        const AllProps kind = pm ? pm->PropType : AllProps::Apple;
        // A contact catch passes a null region and so gets the contact explanation. The advice is
        // worked out now, while the hider and its PropType still exist.
        ui->ExplainCatch(region && pm ? HidingAdvice::FoundInRegion(*region, kind, regions)
                                      : HidingAdvice::FoundOnContact(kind, regions));
    }
    // A contact catch can happen in mid-walk, so the agent has to be halted here.
    if (agent) agent->isStopped = true;
    // The hider this sequence started with: contact may end (and `_PlayerManager` be forgotten)
    // while the grab is under way.
    const Ref<PlayerManager> eaten = hider->GetComponent<PlayerManager>();
    _PlayerManager = eaten;
    // From here on OnCollisionExit leaves _PlayerManager alone, even when moving the hider to the
    // hand breaks the contact.
    canExitPlayerCollider = false;
    SetAnim("Grab", true);
    SetAnim("Eat", true);
    Sfx(ClipType::ObjectGrab);
    co_await WaitForSeconds(1.0f);

    std::string pid = "YOU";
    if (hider) {
        AttachToHand(*hider, HandHold::Pose::Upright);
        if (PlayerManager* pm = eaten.Get()) {
            // Brings the body back in place of the prop, so the character is what hangs in the
            // hand.
            pm->EnableRandomProp(false);
            pid = pm->P_ID;
            MarkCaught(pid);
            Sfx(ClipType::Scream);
            Sfx(ClipType::HunterEat);
            if (UIManager* ui = UIManager::Instance()) ui->PlayerDiscovered(pm->P_ID, pm->P_Photo);
        }
    }
    co_await WaitForSeconds(1.0f);

    if (hider) Object::Destroy(hider.Get());
    SetAnim("Success", true);
    SetAnim("Grab", false);
    Sfx(ClipType::HuntryLaugh);
    co_await WaitForSeconds(5.0f);
    // There is no NextTarget call after this, so the hunt does not go on.
    if (UIManager* ui = UIManager::Instance()) ui->LevelEndPopup(false);
}

// Takes about 3 s: grab, hold, destroy, pause. A hider that is already gone, or vanishes on the
// way, still leads to NextTarget, so the hunt continues.
Routine MonsterAI::AIFound(Ref<GameObject> hider) {
    if (!hider) {
        NextTarget();
        co_return;
    }
    _AIManager = hider->GetComponent<AIManager>();
    SetAnim("Grab", true);
    SetAnim("Eat", true);
    Sfx(ClipType::ObjectGrab);
    co_await WaitForSeconds(1.0f);

    if (hider) {
        AttachToHand(*hider, HandHold::Pose::Upright);
        if (AIManager* ai = _AIManager.Get()) {
            ai->EnableRandomProp(false);
            MarkCaught(ai->AI_ID);
            Sfx(ClipType::Scream);
            Sfx(ClipType::HunterEat);
            if (UIManager* ui = UIManager::Instance()) ui->PlayerDiscovered(ai->AI_ID, ai->IDPhoto);
        }
    }
    SetAnim("Grab", false);
    SetAnim("Eat", false);
    co_await WaitForSeconds(1.0f);

    if (hider) Object::Destroy(hider.Get());
    co_await WaitForSeconds(1.0f);
    NextTarget();
}

// Takes about 2.5 s. If the prop disappears during a wait, the throw and its sound are skipped but
// the next target is still requested.
Routine MonsterAI::GrabAndThrow(Ref<GameObject> prop) {
    SetAnim("Grab", true);
    SetAnim("Throw", true);
    Sfx(ClipType::ObjectGrab);
    co_await WaitForSeconds(1.0f);
    if (prop) AttachToHand(*prop, HandHold::Pose::AsItSits);
    SetAnim("Grab", false);
    SetAnim("Throw", false);
    co_await WaitForSeconds(0.5f);
    if (prop) {
        HandHold::Throw(*prop, Vector3(0, 10, 0));
        // The throw has a sound of its own, after the grab's.
        Sfx(ClipType::GrabAndThrow);
    }
    co_await WaitForSeconds(1.0f);
    NextTarget();
}

void MonsterAI::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Region")) return;
    // The latest region entered replaces the one before, and GrabProps inspects whichever is
    // stored when the monster stops.
    if (PropsRegionHandler* region = other.GetComponent<PropsRegionHandler>()) PropsRegion = region;
}

void MonsterAI::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.gameObject->CompareTag("Animal")) return;
    PlayerManager* pm = collision.gameObject->GetComponentInParent<PlayerManager>();
    if (!pm) return;
    // Recorded even when no catch follows, because StopSequence reads it to know that the monster
    // is touching the player.
    _PlayerManager = pm;
    // Inside a region, touch alone does not catch the player; GrabProps decides by whether the
    // prop fits there.
    if (pm->doHaveRegion || m_EatingPlayer) return;
    PropsRegion.Reset();
    canExitPlayerCollider = false;
    StartRoutine(PlayerFound(Ref<GameObject>(&pm->gameObject()), nullptr));
}

void MonsterAI::OnCollisionExit(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Animal")) return;
    if (canExitPlayerCollider) _PlayerManager.Reset();
}
