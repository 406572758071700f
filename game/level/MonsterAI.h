#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/level/HandHold.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class PropsRegionHandler;
class PropsManager;
class PlayerManager;
class AIManager;
class PlayerStats;

// The computer monster of the hide role: walks to each target, inspects the region it stands in,
// eats out-of-place hiders or throws a prop, and asks the director for the next target.
class MonsterAI : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    bool hasReachedDestination = false;
    bool canMove = false;
    engine::Ref<engine::GameObject> handTransform;
    engine::Ref<engine::GameObject> lookAtPoint;
    engine::Ref<engine::GameObject> activeTarget;
    engine::Ref<PropsRegionHandler> PropsRegion;
    std::vector<engine::Ref<PropsManager>> GrabableProps;
    std::vector<engine::Ref<PropsManager>> RegionalProps;
    engine::Ref<PlayerManager> _PlayerManager;
    engine::Ref<AIManager> _AIManager;
    std::vector<engine::Ref<PlayerStats>>* AllPlayerUpdatedData = nullptr;  // the director's list itself
    bool canExitPlayerCollider = true;

    void OnTargetArrived(const engine::Ref<engine::GameObject>& newTarget);
    void GrabProps();

    void Start() override;
    void Update() override;
    // It notes the regions it walks into and catches the player's animal on contact.
    static constexpr engine::ContactFilter kReactsTo{.triggersFromTag = "Region", .collisionsFromTag = "Animal"};
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Routine StopSequence();
    // `region` is the one inspected; none when the player was caught on contact in the open.
    engine::Routine PlayerFound(engine::Ref<engine::GameObject> hider, engine::Ref<PropsRegionHandler> region);
    engine::Routine AIFound(engine::Ref<engine::GameObject> hider);
    engine::Routine GrabAndThrow(engine::Ref<engine::GameObject> prop);
    void AttachToHand(engine::GameObject& obj, HandHold::Pose pose);
    void MarkCaught(const std::string& pid);
    void SetAnim(const char* parameter, bool value);
    bool m_EatingPlayer = false;
    static constexpr float kStepInterval = 0.6f;
    static constexpr float kStepMinSpeed = 0.3f;
    float m_StepTimer = 0.0f;
};
