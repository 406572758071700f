/*
 * Drives a NavMeshAgent towards a fixed point or a followed object. SetTarget stores the goal and
 * clears the arrival, Move marks it as wanted, and Send hands the point to the agent; Update then
 * polls the agent, sends again when the target drifts, and announces the arrival. Awake has to run
 * first because it finds the agent; without one, targets are stored but nothing is sent.
 */
#include "engine/locomotion/AILocomotion.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {
constexpr float kRetargetDistance = 0.1f;  // a followed target that moved further is planned for again
// Keeps rounding from holding back the arrival: with a stopping distance of 0, 0.0005 left still
// counts as there.
constexpr float kArriveSlack = 1e-3f;
}  // namespace

void AILocomotion::Awake() {
    NavMeshAgent* a = gameObject().GetComponent<NavMeshAgent>();
    if (!a) a = gameObject().AddComponent<NavMeshAgent>();
    m_Agent = a;
    m_Animator = gameObject().GetComponentInChildren<Animator>(true);
}

NavMeshAgent* AILocomotion::agent() const {
    return m_Agent.Get();
}

Vector3 AILocomotion::targetPosition() const {
    // When the followed object is gone, the last stored point takes over and the walk ends there.
    if (GameObject* t = m_TargetObject.Get()) return t->transform().position();
    return m_TargetPoint;
}

void AILocomotion::SetTarget(Transform* target) {
    if (!target) {
        ClearTarget();
        return;
    }
    m_TargetObject = &target->gameObject();
    m_TargetPoint = target->position();
    m_HasTarget = true;
    m_Arrived = false;
    Move();
}

void AILocomotion::SetTarget(const Vector3& target) {
    m_TargetObject.Reset();
    m_TargetPoint = target;
    m_HasTarget = true;
    m_Arrived = false;
    Move();
}

void AILocomotion::ClearTarget() {
    m_TargetObject.Reset();
    m_HasTarget = false;
    m_Moving = false;
    m_Arrived = false;
    if (NavMeshAgent* a = agent()) a->ResetPath();
}

void AILocomotion::Move() {
    if (!m_HasTarget) return;
    m_Moving = true;
    // After an arrival nothing is sent until SetTarget clears m_Arrived, so Resume does not
    // restart a finished walk.
    if (!m_Arrived) Send();
}

void AILocomotion::Stop() {
    m_Stopped = true;
    if (NavMeshAgent* a = agent()) a->isStopped = true;
}

void AILocomotion::Resume() {
    m_Stopped = false;
    if (NavMeshAgent* a = agent()) a->isStopped = false;
    Move();
}

void AILocomotion::Send() {
    NavMeshAgent* a = agent();
    if (!a) return;
    m_TargetPoint = targetPosition();
    m_Sent = m_TargetPoint;
    a->SetDestination(m_TargetPoint);
}

void AILocomotion::Update() {
    NavMeshAgent* a = agent();
    if (!a) return;
    // While a path is pending, the agent's remaining distance can still belong to the previous one
    // and would report a false arrival.
    if (m_HasTarget && m_Moving && !m_Arrived && !m_Stopped && !a->pathPending()) {
        const Vector3 target = targetPosition();
        // Having no path although none is pending means the request did not succeed or the path
        // was lost, so it is sent again.
        if (!a->hasPath() || glm::distance(target, m_Sent) > kRetargetDistance) {
            Send();
        } else if (a->remainingDistance() <= a->stoppingDistance + kArriveSlack) {
            // Set before the event, so that a handler calling SetTarget can clear it for the new
            // target.
            m_Arrived = true;
            onArrived.Invoke();
        }
    }
    const Vector3 v = a->velocity();
    m_AnimSpeed = glm::length(Vector3(v.x, 0.0f, v.z));
    if (Animator* anim = m_Animator.Get())
        if (anim->HasParameter("Speed")) anim->SetFloat("Speed", m_AnimSpeed);
}

}  // namespace engine
