#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Turns an object by dragging with the first finger, scaled by frame time, with a limited tilt.
class PlayerDrag : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerTransform;
    float rotationSpeed = 1.0f;
    float minVerticalAngle = -60.0f;
    float maxVerticalAngle = 60.0f;

    void Update() override;

private:
    engine::Vector2 touchStartPos{0.0f};
};
