#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavMeshGeometry;

// A built navigation mesh (one Detour tile) with the query object every user shares. Main thread only.
class NavMeshData {
public:
    // Runs the Recast pipeline over the geometry. Returns null and says why in `error` when the
    // settings are out of range, the geometry is empty or nothing in it is walkable.
    static std::unique_ptr<NavMeshData> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              std::string& error);
    // A mesh from the bytes a build made (TileBytes of an earlier one); null and why when Detour
    // does not take them.
    static std::unique_ptr<NavMeshData> FromTileBytes(const unsigned char* bytes, size_t size,
                                                      const NavMeshBuildSettings& settings, std::string& error);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    const NavMeshBuildSettings& Settings() const { return m_Settings; }
    // The Detour tile's bytes, as FromTileBytes takes them.
    std::vector<unsigned char> TileBytes() const;
    int PolygonCount() const { return m_PolygonCount; }
    Vector3 BoundsMin() const { return m_Min; }
    Vector3 BoundsMax() const { return m_Max; }

    // The polygon nearest to `point` inside the box of the given half extents.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const;
    // Nearest polygon for a point an agent stands on: a small box first, then ever wider ones up to
    // `maxReach` metres, so a point inside an obstacle still finds the floor around it.
    bool FindNearestWide(const Vector3& point, float maxReach, dtPolyRef& ref, Vector3& nearest) const;
    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
    // Polygons from `startRef` towards `target`; when the target cannot be reached the path ends at
    // the reachable point nearest to it (`partial`). `end` is where the path really ends.
    bool FindPolygonPath(dtPolyRef startRef, const Vector3& startPos, const Vector3& target,
                         std::vector<dtPolyRef>& path, Vector3& end, bool& partial) const;
    bool CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& path) const;
    // Slides from `from` towards `to` along the surface; returns the polygon the mover ends on (0 on failure).
    dtPolyRef MoveAlongSurface(dtPolyRef startRef, const Vector3& from, const Vector3& to, Vector3& result) const;
    // Triangles of the walkable surface, three points each, for debug drawing.
    std::vector<Vector3> SurfaceTriangles() const;

    dtNavMeshQuery* Query() const { return m_Query; }
    const dtQueryFilter* Filter() const { return &m_Filter; }

    static constexpr int kMaxPathPolys = 512;

private:
    NavMeshData() = default;
    // Takes the Detour tile data (dtAlloc'd) over, freed on failure too.
    static std::unique_ptr<NavMeshData> Adopt(unsigned char* data, int size, const NavMeshBuildSettings& settings,
                                              std::string& error);

    NavMeshBuildSettings m_Settings;
    dtNavMesh* m_Mesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    dtQueryFilter m_Filter;
    int m_PolygonCount = 0;
    Vector3 m_Min{0.0f}, m_Max{0.0f};
};

}  // namespace engine
