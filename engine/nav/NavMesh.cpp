/*
 * Forwards mesh queries to the current NavMeshSystem's data and returns false when there is no
 * system or no data.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshSystem.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    const NavMeshSystem* sys = NavMeshSystem::Current();
    return sys && sys->Data() && sys->Data()->SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) {
    // Cleared first, so a failed query does not leave the corners of an earlier path.
    path.ClearCorners();
    const NavMeshSystem* sys = NavMeshSystem::Current();
    return sys && sys->Data() && sys->Data()->CalculatePath(source, target, path);
}

}  // namespace engine
