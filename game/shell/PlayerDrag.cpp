/*
 * Turns the target by the finger's movement since the last handled touch step and writes its local
 * angles back with zero roll. Began records the start position and Moved replaces it, so each
 * delta covers one step.
 */
#include "game/shell/PlayerDrag.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"

using namespace engine;

void PlayerDrag::Update() {
    if (!playerTransform || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        touchStartPos = touch.position;
    } else if (touch.phase == TouchPhase::Moved) {
        const Vector2 a = touch.position - touchStartPos;
        Transform& tf = playerTransform->transform();
        const Vector3 e = tf.localEulerAngles();
        const float dt = Time::deltaTime();
        // Angles above 180 are read as negative, so 350 becomes -10 and stays within -60..60
        // instead of clamping to 60.
        const float current = e.x > 180.0f ? e.x - 360.0f : e.x;
        // Screen y grows upwards, so dragging up tilts the object back (a negative angle).
        const float tilt = math::Clamp(current - rotationSpeed * a.y * dt, minVerticalAngle, maxVerticalAngle);
        const float turn = e.y + rotationSpeed * a.x * dt;
        tf.SetLocalEulerAngles(Vector3(tilt, turn, 0.0f));
        touchStartPos = touch.position;
    }
}
