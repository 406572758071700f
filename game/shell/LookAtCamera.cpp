/*
 * Moves its transform between two poses over a given time, and turns it towards LookAtTarget in
 * LateUpdate while one is set. Both poses are read once as a move begins, so moving the pose
 * objects later does not bend its path.
 */
#include "game/shell/LookAtCamera.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/shell/CameraClearance.h"

using namespace engine;

// The engine's quaternion blend: the short way round, normalized.
static Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

void LookAtCamera::LerpToTaget(const Ref<GameObject>& from, const Ref<GameObject>& to, float lerpDuration) {
    // Two routines would otherwise both write the pose. Coming before the check, this also ends a
    // running move when the new request is refused.
    if (lerpRoutine) StopRoutine(lerpRoutine);
    if (!from || !to) {
        Log::Error("LookAtCamera on '" + gameObject().name + "': a move needs both poses, " +
                   (from ? "the end one is missing" : "the start one is missing"));
        return;
    }
    initialRotation = from->transform().rotation();
    targetRotation = to->transform().rotation();
    lerpRoutine = StartRoutine(Lerp(from->transform().position(), to->transform().position(), lerpDuration));
}

Routine LookAtCamera::Lerp(Vector3 startPos, Vector3 endPos, float duration) {
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop and goes straight to the end pose.
    while (elapsed < duration) {
        const float t = math::Clamp01(elapsed / duration);
        transform().SetPositionAndRotation(CameraClearance::OutOfSolids(endPos, math::Lerp(startPos, endPos, t)),
                                           Nlerp(initialRotation, targetRotation, t));
        elapsed += Time::deltaTime();
        co_await WaitForNextFrame{};
    }
    // The loop ends with `t` still below 1, so the exact end pose is set here, without the
    // clearance step.
    transform().SetPositionAndRotation(endPos, targetRotation);
}

void LookAtCamera::LateUpdate() {
    if (LookAtTarget) transform().LookAt(LookAtTarget->transform().position());
}
