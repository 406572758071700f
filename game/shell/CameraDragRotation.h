#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Turns an object (a camera rig or a model) by dragging with the mouse or the first finger; the tilt
// stays within limits and no roll is ever left.
class CameraDragRotation : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;
    float rotationSpeed = 2.0f;  // degrees per pixel
    float maxRotationAngle = 20.0f;
    float minRotationAngle = -20.0f;

    void Update() override;

private:
    engine::Vector2 dragOrigin{0.0f};
};
