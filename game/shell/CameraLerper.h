#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Moves the menu camera smoothly between fixed poses; a new move replaces the running one.
class CameraLerper : public engine::Component {
public:
    // The pose the camera moves to (over 3 s) when it is created.
    engine::Ref<engine::GameObject> initialPos;

    void LerpToTaget(const engine::Ref<engine::GameObject>& targetPos, float lerpDuration);
    void LerpToTaget(engine::Transform* targetPos, float lerpDuration);

    void Awake() override;

private:
    engine::Routine Lerp(engine::Vector3 startPos, engine::Vector3 endPos, float duration);

    engine::Quaternion initialRotation{1, 0, 0, 0};
    engine::Quaternion targetRotation{1, 0, 0, 0};
    engine::RoutineHandle lerpRoutine;
};
