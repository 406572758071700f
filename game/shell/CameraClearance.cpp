/*
 * Casts rays from the free point towards the wanted one, passing over hits that are not static
 * scenery, and stops short of the first that is.
 */
#include "game/shell/CameraClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

using namespace engine;

Vector3 CameraClearance::OutOfSolids(const Vector3& clear, const Vector3& wanted) {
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
        // With the wanted point 5 away, a wall at 4 puts the camera at 3.75 and one at 5.1 at
        // 4.85. A wall nearer than the clearance leaves it at the free point.
        if (!hit.rigidbody && hit.gameObject && hit.gameObject->isStatic)
            return at - kClearance >= length ? wanted : clear + dir * std::max(0.0f, at - kClearance);
        // Starts the next ray just past this hit, so the same surface is not found again.
        from = at + 0.01f;
    }
    return wanted;
}
