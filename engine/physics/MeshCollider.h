#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in the object's local space: `indices` holds three vertex indices per triangle,
// wound clockwise when seen from the front (ray casts hit front faces only). As static scenery it is
// the exact mesh; on a Rigidbody it acts as its convex hull. Triangles with an index out of range are
// left out and logged.
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // Call after editing `vertices` or `indices` in place, once the collider is in the world.
    void MarkMeshChanged() { ++m_Revision; }

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    Vector3 ScaledCenter(const Vector3&) const override { return Vector3(0.0f); }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;

private:
    uint64_t m_Revision = 0;
};

}  // namespace engine
