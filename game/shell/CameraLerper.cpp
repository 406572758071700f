/*
 * Moves the camera to a target pose over a given time, one step a frame. Both overloads lead to
 * the one taking a Ref, which stops the running move, stores the rotations and starts Lerp from
 * the current pose. The rotations are members shared by successive moves, so the old routine must
 * stop before they are overwritten.
 */
#include "game/shell/CameraLerper.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

using namespace engine;

// The engine's quaternion blend: the short way round, normalized.
static Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would take the long way round.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

void CameraLerper::Awake() {
    if (!initialPos) {
        Log::Error("CameraLerper on '" + gameObject().name + "': no initialPos to move to");
        return;
    }
    LerpToTaget(initialPos, 3.0f);
}

void CameraLerper::LerpToTaget(Transform* targetPos, float lerpDuration) {
    LerpToTaget(targetPos ? Ref<GameObject>(&targetPos->gameObject()) : Ref<GameObject>(), lerpDuration);
}

void CameraLerper::LerpToTaget(const Ref<GameObject>& targetPos, float lerpDuration) {
    // Comes before the check for a target, so a call without one still ends the running move.
    if (lerpRoutine) StopRoutine(lerpRoutine);
    if (!targetPos) {
        Log::Error("CameraLerper on '" + gameObject().name + "': no pose to move to");
        return;
    }
    initialRotation = transform().rotation();
    targetRotation = targetPos->transform().rotation();
    lerpRoutine = StartRoutine(Lerp(transform().position(), targetPos->transform().position(), lerpDuration));
}

Routine CameraLerper::Lerp(Vector3 startPos, Vector3 endPos, float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float t = math::Clamp01(elapsed / duration);
        transform().SetPositionAndRotation(math::Lerp(startPos, endPos, t), Nlerp(initialRotation, targetRotation, t));
        elapsed += Time::deltaTime();
        co_await WaitForNextFrame{};
    }
    // The last step in the loop has t below 1, so the exact pose is set here. A duration of zero
    // skips the loop and jumps straight to it.
    transform().SetPositionAndRotation(endPos, targetRotation);
}
