#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragSurface.h"

// A drag surface that turns a 3D model with the finger: up and down tilt it within limits, left and
// right spin it freely. The level director points it at another model by setting `player`.
class DragRotateImage : public engine::DragSurface {
public:
    engine::Ref<engine::GameObject> player;
    float rotationSpeed = 2.0f;
    float maxRotationX = 20.0f;
    float minRotationX = -20.0f;
    // Look mode (the hunt): the model turns at once, one to one with the finger, the way it moves
    // (right turns right, up looks up), `rotationSpeed` degrees per pixel. Otherwise a turntable
    // that blends towards the finger (the menu's stage).
    bool followFinger = false;
    // The player's aim sensitivity: every drag turns this much more (1 as it comes).
    static inline float sensitivity = 1.0f;

    float CurrentRotationX() const { return currentRotationX; }
    float CurrentRotationY() const { return currentRotationY; }

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    // Turns by these angles as a drag would (keys turn the hunt's monster this way).
    void Turn(float yawDegrees, float pitchDegrees);

private:
    void Apply();
    engine::Vector2 lastDragPosition{0.0f};
    engine::Quaternion initialRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float currentRotationX = 0.0f;
    float currentRotationY = 0.0f;
    engine::Ref<engine::GameObject> m_LookModel;
};
