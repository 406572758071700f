#include "game/shell/CameraDragRotation.h"

#include "engine/input/Input.h"

using namespace engine;

static float SignedAngle(float deg) {
    return deg > 180.0f ? deg - 360.0f : deg;
}

void CameraDragRotation::Update() {
    if (!player) return;
    const bool mouseHeld = Input::GetMouseButton(0);
    const bool touching = Input::touchCount() > 0;
    if (!mouseHeld && !touching) return;
    const Touch first = touching ? Input::GetTouch(0) : Touch{};
    const Vector2 pointer = mouseHeld ? Input::mousePosition() : first.position;
    if (Input::GetMouseButtonDown(0) || (touching && first.phase == TouchPhase::Began)) {
        dragOrigin = pointer;
        return;
    }
    const Vector2 d = pointer - dragOrigin;
    dragOrigin = pointer;

    Transform& tf = player->transform();
    // A tilt step through straight up or down would read back as a half turn of heading; a fast drag
    // must not spin the object round, so one step stops short of the pole.
    const float tilt = SignedAngle(tf.eulerAngles().x);
    const float tiltStep = math::Clamp(d.y * rotationSpeed, -89.0f - tilt, 89.0f - tilt);
    tf.Rotate(Vector3(tiltStep, 0.0f, 0.0f), Space::Self);
    tf.Rotate(Vector3(0.0f, -d.x * rotationSpeed, 0.0f), Space::Self);

    const Vector3 e = tf.eulerAngles();
    const float clamped = math::Clamp(SignedAngle(e.x), minRotationAngle, maxRotationAngle);
    tf.SetEulerAngles(Vector3(clamped, e.y, 0.0f));
}
