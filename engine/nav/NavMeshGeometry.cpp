/*
 * Gathers boxes, meshes and loose triangles into one flat list of world-space coordinates and one
 * list of vertex numbers. AddBox, AddMesh and AddTriangle pass their corners through AddVertex,
 * which also grows the bounds, and then append three numbers per triangle. Equal corners are not
 * merged, and stored vertices keep their numbers until Clear.
 */
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

int NavMeshGeometry::AddVertex(const Vector3& p) {
    if (m_Vertices.empty()) {
        // The first vertex sets both ends; growing from the zero default would pull the origin
        // into the bounds.
        m_Min = m_Max = p;
    } else {
        m_Min = glm::min(m_Min, p);
        m_Max = glm::max(m_Max, p);
    }
    m_Vertices.push_back(p.x);
    m_Vertices.push_back(p.y);
    m_Vertices.push_back(p.z);
    return VertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const int ia = AddVertex(a), ib = AddVertex(b), ic = AddVertex(c);
    m_Indices.insert(m_Indices.end(), {ia, ib, ic});
}

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Vector3& position,
                             const Quaternion& rotation, const Vector3& scale) {
    const Vector3 h = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        corner[i] = position + rotation * ((center + local) * scale);
    }
    const Vector3 mid = position + rotation * (center * scale);
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const int base = VertexCount();
    for (const Vector3& c : corner) AddVertex(c);
    for (const auto& f : faces) {
        // Wind each face so that its front looks away from the box, whatever the scale's sign.
        const Vector3 faceMid = (corner[f[0]] + corner[f[1]] + corner[f[2]] + corner[f[3]]) * 0.25f;
        // With positive scale, corners 0, 2, 6 of the -x face give n along +x, towards mid, so the
        // face flips and comes out as 0, 4, 6 and 0, 6, 2.
        const Vector3 n = glm::cross(corner[f[1]] - corner[f[0]], corner[f[2]] - corner[f[0]]);
        const bool flip = glm::dot(n, faceMid - mid) < 0.0f;
        const int a = base + f[0], b = base + (flip ? f[1] : f[3]), c = base + f[2], d = base + (flip ? f[3] : f[1]);
        m_Indices.insert(m_Indices.end(), {a, d, c});
        m_Indices.insert(m_Indices.end(), {a, c, b});
    }
}

int NavMeshGeometry::AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                             const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const int base = VertexCount();
    // Vertices go in before the indices are checked, so even those no triangle uses widen the
    // bounds.
    for (const Vector3& v : vertices) AddVertex(position + rotation * (v * scale));
    const int n = static_cast<int>(vertices.size());
    int skipped = 0;
    // One or two indices left over at the end are dropped without counting as skipped.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++skipped;
            continue;
        }
        // Indices are local to the mesh: with 8 vertices already stored, index 2 becomes 10.
        m_Indices.insert(m_Indices.end(), {base + a, base + b, base + c});
    }
    return skipped;
}

void NavMeshGeometry::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
    m_Min = m_Max = Vector3(0.0f);
}

}  // namespace engine
