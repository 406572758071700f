#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// World-space triangles the navigation mesh is built from. A triangle's front is the side from which
// its corners run clockwise (as for MeshCollider); only triangles facing up can be walked on.
class NavMeshGeometry {
public:
    // A box of `size` around `center`, in the frame given by position, rotation and scale.
    void AddBox(const Vector3& center, const Vector3& size, const Vector3& position, const Quaternion& rotation,
                const Vector3& scale);
    // Triangles in a local frame; indices are taken three at a time, and a triangle with an index out
    // of range is skipped (the count of skipped ones is returned).
    int AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const Vector3& position,
                const Quaternion& rotation, const Vector3& scale);
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    void Clear();

    bool Empty() const { return m_Indices.empty(); }
    int VertexCount() const { return static_cast<int>(m_Vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }
    const std::vector<float>& Vertices() const { return m_Vertices; }  // x, y, z per vertex
    const std::vector<int>& Indices() const { return m_Indices; }
    Vector3 BoundsMin() const { return m_Min; }
    Vector3 BoundsMax() const { return m_Max; }

private:
    int AddVertex(const Vector3& p);

    std::vector<float> m_Vertices;
    std::vector<int> m_Indices;
    Vector3 m_Min{0.0f};
    Vector3 m_Max{0.0f};
};

}  // namespace engine
