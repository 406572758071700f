#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Moves a level camera from one pose to another while it keeps facing LookAtTarget. On the way it
// stops short of walls and furniture between it and the end pose rather than pass through them.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> initialPos;
    engine::Ref<engine::GameObject> targetPos;
    engine::Ref<engine::GameObject> LookAtTarget;

    // Jumps to `from`, then moves to `to` over `lerpDuration` seconds of game time.
    void LerpToTaget(const engine::Ref<engine::GameObject>& from, const engine::Ref<engine::GameObject>& to,
                     float lerpDuration);

    void LateUpdate() override;

private:
    engine::Routine Lerp(engine::Vector3 startPos, engine::Vector3 endPos, float duration);

    engine::Quaternion initialRotation{1, 0, 0, 0};
    engine::Quaternion targetRotation{1, 0, 0, 0};
    engine::RoutineHandle lerpRoutine;
};
