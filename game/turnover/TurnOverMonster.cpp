/*
 * Runs the monster through three states: turning on the spot, chasing, and the Eat routine. GoFor
 * stores the target and the call-back; Update ends the chase and hands the call-back to Eat, which
 * runs it last. m_Chasing covers the walk alone, m_Busy the walk and the meal, so a second GoFor
 * is refused until the meal is over.
 */
#include "game/turnover/TurnOverMonster.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/shell/AudioManager.h"

using namespace engine;

void TurnOverMonster::Start() {
    m_Agent = GetComponent<NavMeshAgent>();
    m_Anim = gameObject().GetComponentInChildren<Animator>(true);
    // It comes in facing the room: that is the way it watches.
    m_Facing = transform().rotation();
}

void TurnOverMonster::SetAnim(const char* parameter, bool value) {
    if (Animator* anim = m_Anim.Get()) anim->SetBool(parameter, value);
}

void TurnOverMonster::Watch(bool watching) {
    // The roar is the warning a player who is looking at the exit, not at the monster, hears (or,
    // with captions, reads).
    if (watching && !m_Watching)
        if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(ClipType::HunterRoar);
    m_Watching = watching;
}

void TurnOverMonster::GoFor(Ref<GameObject> hider, std::function<void()> onEaten) {
    if (m_Busy || !hider) return;
    m_Busy = m_Chasing = true;
    m_Target = hider;
    m_OnEaten = std::move(onEaten);
    m_ChaseFor = 0.0f;
    if (NavMeshAgent* agent = m_Agent.Get()) {
        agent->isStopped = false;
        m_Sent = hider->transform().position();
        agent->SetDestination(m_Sent);
    }
}

void TurnOverMonster::Update() {
    NavMeshAgent* agent = m_Agent.Get();
    if (Animator* anim = m_Anim.Get()) anim->SetFloat("Blend", agent && m_Chasing ? glm::length(agent->velocity()) : 0.0f);
    if (!m_Chasing) {
        if (m_Busy) return;
        // A half turn about the vertical axis from the facing saved in Start. At 300 degrees per
        // second those 180 degrees take 0.6 s.
        const Quaternion away = m_Facing * math::Euler(0.0f, 180.0f, 0.0f);
        transform().SetRotation(math::RotateTowards(transform().rotation(), m_Watching ? m_Facing : away,
                                                    turnSpeed * Time::deltaTime()));
        return;
    }
    m_ChaseFor += Time::deltaTime();
    GameObject* target = m_Target.Get();
    // A target destroyed on the way gives a zero vector, so the chase ends below and the call-back
    // still runs.
    Vector3 to = target ? target->transform().position() - transform().position() : Vector3(0.0f);
    to.y = 0.0f;
    if (target && glm::length(to) > reach && m_ChaseFor < giveUpAfter) {
        // A moving hider is followed; the path is asked for again only once it has moved on.
        const Vector3 at = target->transform().position();
        if (agent && glm::length(at - m_Sent) > 0.5f) {
            agent->SetDestination(at);
            m_Sent = at;
        } else if (!agent) {
            // Without an agent it closes a share of the gap each frame: 2% at a step of 0.02 s.
            // The cap of 1 stops a long frame from carrying it past the hider.
            transform().SetPosition(transform().position() + to * std::min(1.0f, Time::deltaTime()));
        }
        return;
    }
    m_Chasing = false;
    if (agent) agent->isStopped = true;
    // Standing right on the hider leaves no direction to look along, so the old rotation is kept.
    if (glm::length(to) > 1e-3f) transform().SetRotation(math::LookRotation(to));
    StartRoutine(Eat(std::move(m_OnEaten)));
}

Routine TurnOverMonster::Eat(std::function<void()> onEaten) {
    SetAnim("Eat", true);
    if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(ClipType::HunterEat);
    co_await WaitForSeconds(1.0f);
    SetAnim("Eat", false);
    // Freed before the call-back runs, so that the call-back may send it after another hider.
    m_Busy = false;
    if (onEaten) onEaten();
}
