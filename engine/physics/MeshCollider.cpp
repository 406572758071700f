/*
 * Builds Bullet shapes from a vertex and an index list: either a convex hull of the points, or the
 * exact triangles in a shape that owns its mesh. Key tells the caller when a built shape is out of
 * date, and the bounds and volume come from the vertices alone.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Keeps the triangles alive as long as the shape that reads them.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh;
};

// The storage base comes first, so the mesh exists before Bullet's constructor reads it and is
// freed after the shape's destructor has run.
class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> m)
        : MeshStorage{std::move(m)}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {}
};

}  // namespace

Collider::ShapeKey MeshCollider::Key() const {
    ShapeKey k;
    k.kind = 4;
    k.data = m_Vertices.data();
    k.data2 = m_Indices.data();
    k.count = m_Vertices.size();
    k.count2 = m_Indices.size();
    // Pointers and counts can come out the same after new vertices replace the old ones; the
    // revision still differs.
    k.revision = m_Revision;
    return k;
}

btCollisionShape* MeshCollider::CreateShape(const Vector3& s, bool convex) const {
    if (convex) {
        if (m_Vertices.empty()) return nullptr;
        auto* hull = new btConvexHullShape();
        // The false puts off the bounds update until recalcLocalAabb, once for all points.
        for (const Vector3& v : m_Vertices) hull->addPoint(btVector3(v.x * s.x, v.y * s.y, v.z * s.z), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    const int n = static_cast<int>(m_Vertices.size());
    int skipped = 0;
    // Leftover indices are not read: 7 indices give triangles starting at 0 and 3, and the last
    // index is dropped.
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
        const int a = m_Indices[i], b = m_Indices[i + 1], c = m_Indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++skipped;
            continue;
        }
        auto at = [&](int idx) {
            const Vector3& v = m_Vertices[static_cast<size_t>(idx)];
            return btVector3(v.x * s.x, v.y * s.y, v.z * s.z);
        };
        mesh->addTriangle(at(a), at(b), at(c), false);
    }
    const std::string who = "'" + gameObject().name + "'";
    if (skipped > 0)
        Log::Error("Physics: mesh collider on " + who + ": " + std::to_string(skipped) +
                   " triangle(s) use a vertex index outside 0.." + std::to_string(n - 1) + "; left out");
    if (m_Indices.size() % 3 != 0)
        Log::Error("Physics: mesh collider on " + who + ": index count " + std::to_string(m_Indices.size()) +
                   " is not a multiple of 3; the rest is left out");
    if (mesh->getNumTriangles() == 0) return nullptr;
    return new OwnedMeshShape(std::move(mesh));
}

Bounds MeshCollider::ScaledLocalBounds(const Vector3& s) const {
    if (m_Vertices.empty()) return Bounds();
    // Scaled before comparing, so a negative scale still gives lo below hi.
    Vector3 lo = m_Vertices[0] * s, hi = lo;
    for (const Vector3& v : m_Vertices) {
        lo = glm::min(lo, v * s);
        hi = glm::max(hi, v * s);
    }
    return Bounds::FromMinMax(lo, hi);
}

float MeshCollider::ScaledVolume(const Vector3& s) const {
    // This is the volume of the bounding box, not of the mesh; a flat mesh can give 0.
    const Vector3 size = ScaledLocalBounds(s).size();
    return size.x * size.y * size.z;
}

}  // namespace engine
