#include "game/shell/LookAtCamera.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

using namespace engine;

// How far short of a wall or a piece of furniture the camera stops.
static constexpr float kClearance = 0.25f;

// `wanted`, or short of the first static scenery on the way there from `clear` (a point the scene
// keeps free, the end of the move), so the camera never shows the inside of a solid it passes.
// Hiders, props and the monster are not scenery: they move, and the view may pass them.
static Vector3 OutOfSolids(const Vector3& clear, const Vector3& wanted) {
    const Vector3 way = wanted - clear;
    const float length = glm::length(way);
    if (length < 1e-4f) return wanted;
    const Vector3 dir = way / length;
    // Looked for a little beyond `wanted` too, so the camera keeps its clearance from a face it reaches.
    const float reach = length + kClearance;
    float from = 0.0f;
    for (int hits = 0; hits < 8 && from < reach; ++hits) {
        RaycastHit hit;
        if (!Physics::Raycast(clear + dir * from, dir, reach - from, Physics::DefaultRaycastLayers, hit)) break;
        const float at = from + hit.distance;
        if (!hit.rigidbody && hit.gameObject && hit.gameObject->isStatic)
            return at - kClearance >= length ? wanted : clear + dir * std::max(0.0f, at - kClearance);
        from = at + 0.01f;
    }
    return wanted;
}

// The engine's quaternion blend: the short way round, normalized.
static Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

void LookAtCamera::LerpToTaget(const Ref<GameObject>& from, const Ref<GameObject>& to, float lerpDuration) {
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
    while (elapsed < duration) {
        const float t = math::Clamp01(elapsed / duration);
        transform().SetPositionAndRotation(OutOfSolids(endPos, math::Lerp(startPos, endPos, t)),
                                           Nlerp(initialRotation, targetRotation, t));
        elapsed += Time::deltaTime();
        co_await WaitForNextFrame{};
    }
    transform().SetPositionAndRotation(endPos, targetRotation);
}

void LookAtCamera::LateUpdate() {
    if (LookAtTarget) transform().LookAt(LookAtTarget->transform().position());
}
