#pragma once
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in the object's local space: `indices` holds three vertex indices per triangle,
// wound clockwise when seen from the front (ray casts hit front faces only). As static scenery it is
// the exact mesh; on a Rigidbody it acts as its convex hull. Triangles with an index out of range are
// left out and logged.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& vertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vector3> v) {
        m_Vertices = std::move(v);
        MeshChanged();
    }
    const std::vector<int>& indices() const { return m_Indices; }
    void SetIndices(std::vector<int> i) {
        m_Indices = std::move(i);
        MeshChanged();
    }

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    Vector3 ScaledCenter(const Vector3&) const override { return Vector3(0.0f); }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;

private:
    void MeshChanged() {
        ++m_Revision;
        Changed();
    }

    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Indices;
    uint64_t m_Revision = 0;
};

}  // namespace engine
