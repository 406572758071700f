#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

// The monster of a turn-over level. It stands where it came in, its back to the room while the
// hiders walk, and turns round to watch them when they freeze; on the level rule's word it goes for
// a hider and eats it.
class TurnOverMonster : public engine::Component {
public:
    float turnSpeed = 300.0f;  // degrees per second
    float reach = 1.3f;        // how near it comes to a hider to eat it
    float giveUpAfter = 8.0f;  // seconds: a hider it cannot walk to is eaten where it stands

    // Walks to `hider`, eats it and then calls `onEaten`. Ignored while it is already after one.
    void GoFor(engine::Ref<engine::GameObject> hider, std::function<void()> onEaten);
    bool Busy() const { return m_Busy; }
    // Faces the room (watching) or turns its back on it. It roars as it turns to watch.
    void Watch(bool watching);

    void Start() override;
    void Update() override;

private:
    engine::Routine Eat(std::function<void()> onEaten);
    void SetAnim(const char* parameter, bool value);

    engine::Ref<engine::NavMeshAgent> m_Agent;
    engine::Ref<engine::Animator> m_Anim;
    engine::Ref<engine::GameObject> m_Target;
    std::function<void()> m_OnEaten;
    engine::Quaternion m_Facing{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 m_Sent{0.0f};
    bool m_Busy = false;
    bool m_Chasing = false;
    bool m_Watching = false;
    float m_ChaseFor = 0.0f;
};
