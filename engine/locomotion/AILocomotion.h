#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class NavMeshAgent;
class Transform;

// Walks a computer-controlled character to a target with the NavMeshAgent on its object (one is
// added if the object has none). Stop() halts it where it stands and Resume() lets it walk on to
// the same target; onArrived fires once per target, when the character has come within the agent's
// stopping distance. The walking speed goes to the float "Speed" of the object's Animator.
class AILocomotion : public Component {
public:
    Event<> onArrived;

    // Sets the target and starts walking to it. A target object is followed if it moves.
    void SetTarget(Transform* target);
    void SetTarget(const Vector3& target);
    // Forgets the target and stands still.
    void ClearTarget();
    // Walks (again) towards the current target, if there is one.
    void Move();
    void Stop();
    void Resume();

    bool hasTarget() const { return m_HasTarget; }
    Vector3 targetPosition() const;
    bool isStoppedByController() const { return m_Stopped; }
    bool hasArrived() const { return m_Arrived; }
    // Ground speed in m/s: what the animator is given as "Speed".
    float AnimationSpeed() const { return m_AnimSpeed; }
    NavMeshAgent* agent() const;

    void Awake() override;
    void Update() override;

private:
    void Send();

    Ref<NavMeshAgent> m_Agent;
    Ref<Animator> m_Animator;
    Ref<GameObject> m_TargetObject;
    Vector3 m_TargetPoint{0.0f};
    Vector3 m_Sent{0.0f};
    bool m_HasTarget = false;
    bool m_Moving = false;
    bool m_Stopped = false;
    bool m_Arrived = false;
    float m_AnimSpeed = 0.0f;
};

}  // namespace engine
