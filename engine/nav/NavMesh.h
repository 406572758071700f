#pragma once
#include "engine/core/Math.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

// Queries on the running scene's navigation mesh. All fail (return false) while there is none.
class NavMesh {
public:
    // The point of the mesh nearest to `point`, if one lies within `maxDistance`.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
    // A path from the mesh point nearest to `source` towards `target`: complete when the target is
    // reachable, else partial, ending at the reachable point nearest to it.
    static bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path);
};

}  // namespace engine
