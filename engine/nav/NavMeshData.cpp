/*
 * Turns static triangles into a one-tile Detour mesh and answers position and path queries on it.
 * Build voxelises the geometry with Recast and packs the outcome into tile bytes, while
 * FromTileBytes checks bytes made earlier; both pass their buffer to Adopt, which sets up the
 * mesh, the query object and the filter. The lookups share that query object and filter. A path is
 * found in stages: the ends are snapped to polygons, a chain of polygons is searched between them,
 * and corners are pulled from the chain last.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/nav/NavMeshGeometry.h"

namespace engine {

namespace {

// Build sets this bit on the polygons and the filter in Adopt requires it. It is stored in the
// tile bytes, so after changing it the queries would no longer see the polygons of tiles saved
// before.
constexpr unsigned short kWalkFlag = 1;

// Pairs each Recast type with its own free function, so that an early return in Build releases
// whatever was allocated up to then.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast and Detour take points as three consecutive floats, so this relies on x, y and z lying
// next to each other in Vector3.
const float* Ptr(const Vector3& v) {
    return &v.x;
}

// Gives an empty string when the settings are in range. The tests are negated comparisons so that
// NaN, which compares false with everything, is refused too.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    auto bad = [](const char* field, const char* expected, float value) {
        return std::string("navigation mesh setting ") + field + " must be " + expected + ", got " +
               std::to_string(value);
    };
    // Build divides by both cell sizes, so zero must not get past this point.
    if (!(s.cellSize >= 0.01f)) return bad("cellSize", "at least 0.01", s.cellSize);
    if (!(s.cellHeight >= 0.01f)) return bad("cellHeight", "at least 0.01", s.cellHeight);
    if (!(s.agentRadius >= 0.0f)) return bad("agentRadius", "0 or more", s.agentRadius);
    // Keeps walkableHeight at 3 cells or more, the least Recast takes: with cells 0.02 high the
    // agent must be at least 0.06 tall.
    if (!(s.agentHeight >= s.cellHeight * 3)) return bad("agentHeight", "at least three cell heights", s.agentHeight);
    if (!(s.agentMaxClimb >= 0.0f)) return bad("agentMaxClimb", "0 or more", s.agentMaxClimb);
    if (!(s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f))
        return bad("agentMaxSlope", "in [0, 90)", s.agentMaxSlope);
    if (!(s.minRegionArea >= 0.0f)) return bad("minRegionArea", "0 or more", s.minRegionArea);
    if (!(s.mergeRegionArea >= 0.0f)) return bad("mergeRegionArea", "0 or more", s.mergeRegionArea);
    if (!(s.maxEdgeLength >= 0.0f)) return bad("maxEdgeLength", "0 or more", s.maxEdgeLength);
    if (!(s.maxSimplificationError >= 0.0f))
        return bad("maxSimplificationError", "0 or more", s.maxSimplificationError);
    if (!(s.detailSampleDistance >= 0.0f)) return bad("detailSampleDistance", "0 or more", s.detailSampleDistance);
    if (!(s.detailSampleMaxError >= 0.0f)) return bad("detailSampleMaxError", "0 or more", s.detailSampleMaxError);
    return {};
}

}  // namespace

// Each Recast stage consumes the result of the one before, so their order is fixed. The stage that
// fails writes the reason; on success `error` is left empty.
std::unique_ptr<NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                                std::string& error) {
    error = CheckSettings(s);
    if (!error.empty()) return nullptr;
    if (geometry.Empty()) {
        error = "no static geometry to build a navigation mesh from";
        return nullptr;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding errs on the strict side: height and radius go up, climb goes down. In cells of 0.1
    // a radius of 0.35 becomes 4 cells, and in cells 0.02 high a climb of 0.05 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // A length of 12 with cells of 0.1 gives 120 cells; 0 leaves long edges unsplit.
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // Areas turn into cell counts, so the divisor is the area of a cell: 0.64 m² in cells of 0.1 m
    // is about 64 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    // Six is also the most vertices a Detour polygon can hold.
    cfg.maxVertsPerPoly = 6;
    // From cells to metres: 6 cells of 0.1 make 0.6 m. Below 0.9 cells the sampling is switched
    // off, since Recast wants either 0 or at least that much.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    const Vector3 lo = geometry.BoundsMin(), hi = geometry.BoundsMax();
    std::memcpy(cfg.bmin, Ptr(lo), sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, Ptr(hi), sizeof(cfg.bmax));
    // Room above the highest surface, so clearance there is measured like anywhere else.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied in 64 bits, as the product of two large ints could overflow. The limit is on the
    // product, so one side may exceed 4096 if the other is shorter; at 0.1 m a full square is
    // about 410 m wide.
    if (static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL) {
        error = "static geometry spans " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                " cells, more than one navigation tile holds; raise cellSize";
        return nullptr;
    }

    // With false the context neither logs nor keeps timings, so `error` is the only report of a
    // failure.
    rcContext ctx(false);
    const float* verts = geometry.Vertices().data();
    const int nverts = geometry.VertexCount();
    const int* tris = geometry.Indices().data();
    const int ntris = geometry.TriangleCount();

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "out of memory for the navigation heightfield";
        return nullptr;
    }
    // Triangles start as unwalkable and only those within the slope limit are marked. The steep
    // ones are still rasterised, because they block movement and headroom.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    // A face lying flat on the very bottom of the geometry and looking down (the ground's underside)
    // only adds a solid sliver under everything: nothing stands on it or below it, and the box's sides
    // already close it off from its neighbours. Leaving it out halves the spans of a level on one
    // ground box, and the mesh comes out the same.
    std::vector<int> kept;
    // Runs parallel to `kept`: one area for every three indices.
    std::vector<unsigned char> keptAreas;
    kept.reserve(static_cast<size_t>(ntris) * 3);
    keptAreas.reserve(static_cast<size_t>(ntris));
    for (int i = 0; i < ntris; ++i) {
        const float* a = verts + 3 * tris[3 * i];
        const float* b = verts + 3 * tris[3 * i + 1];
        const float* c = verts + 3 * tris[3 * i + 2];
        const bool onBottom = a[1] == lo.y && b[1] == lo.y && c[1] == lo.y;
        // Recast's triangles face up when wound this way (rcMarkWalkableTriangles' normal).
        const float normalY = (b[2] - a[2]) * (c[0] - a[0]) - (b[0] - a[0]) * (c[2] - a[2]);
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) normalY is -1, so the face looks down and is
        // skipped; with b and c swapped it is 1 and the face stays. A degenerate face gives 0 and
        // stays too.
        if (onBottom && normalY < 0.0f && areas[size_t(i)] == RC_NULL_AREA) continue;
        kept.insert(kept.end(), {tris[3 * i], tris[3 * i + 1], tris[3 * i + 2]});
        keptAreas.push_back(areas[size_t(i)]);
    }
    const int nkept = static_cast<int>(keptAreas.size());
    // The climb serves as the merge threshold: where spans in a column merge and their tops differ
    // by no more than this, the walkable mark survives.
    if (!rcRasterizeTriangles(&ctx, verts, nverts, kept.data(), keptAreas.data(), nkept, *solid, cfg.walkableClimb)) {
        error = "could not rasterise the static geometry";
        return nullptr;
    }
    // The order matters. The first filter makes low obstacles such as kerbs walkable and would
    // undo the ledge filter if it ran after it; the last one removes spans without enough
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not build the compact heightfield";
        return nullptr;
    }
    // The compact field replaces the solid one, which is freed now to keep peak memory down.
    solid.reset();
    // Erosion comes first so that the regions already keep the agent's radius from walls, and the
    // region split needs the distance field. The border size is 0 because a single tile has no
    // neighbours to overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not split the walkable area into regions";
        return nullptr;
    }
    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        error = "could not trace the walkable contours";
        return nullptr;
    }
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        error = "could not build the navigation polygons";
        return nullptr;
    }
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // Surface heights are sampled from the compact heightfield, so `chf` has to live until this
    // call is done.
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        error = "could not build the navigation detail mesh";
        return nullptr;
    }
    chf.reset();
    cset.reset();
    // Recast does not treat an empty result as an error, and Detour would refuse it, or too many
    // vertices, without saying why. These two checks supply the reason.
    if (pmesh->npolys == 0) {
        error = "nothing in the static geometry is walkable";
        return nullptr;
    }
    if (pmesh->nverts >= 0xffff) {
        error = "the navigation mesh has too many vertices for one tile; raise cellSize";
        return nullptr;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // Ordinary ground becomes Detour area 0. The area only selects a travel cost; whether a
        // polygon can be used at all depends on its flag.
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        pmesh->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    // Vertices are whole cells counted from bmin, which is why cs, ch and the bounds go along: an
    // x of 25 with cells of 0.1 lies 2.5 m from bmin. Detour copies the arrays, so `pmesh` and
    // `dmesh` need to last only until dtCreateNavMeshData returns.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour wants these three in metres, not in the cell counts held by `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets box lookups such as findNearestPoly skip most polygons.
    params.buildBvTree = true;

    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
        error = "Detour could not create the navigation mesh data";
        return nullptr;
    }
    return Adopt(navData, navDataSize, s, error);
}

// Fills the object step by step and returns it only when complete. On an early return its
// destructor frees the mesh and query made so far, and the mesh in turn frees the tile data it
// owns.
std::unique_ptr<NavMeshData> NavMeshData::Adopt(unsigned char* data, int size, const NavMeshBuildSettings& s,
                                                std::string& error) {
    std::unique_ptr<NavMeshData> out(new NavMeshData());
    out->m_Settings = s;
    out->m_Mesh = dtAllocNavMesh();
    if (!out->m_Mesh || dtStatusFailed(out->m_Mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // init failed, so the mesh did not take ownership
        error = "Detour could not load the navigation mesh";
        return nullptr;
    }
    // Build leaves the tile coordinates at 0, so the tile must be found there; loaded bytes with
    // other coordinates are refused here.
    const dtMeshTile* tile = out->m_Mesh->getTileAt(0, 0, 0);
    if (!tile || !tile->header) {
        error = "Detour could not load the navigation mesh";
        return nullptr;
    }
    out->m_PolygonCount = tile->header->polyCount;
    out->m_Min = Vector3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
    out->m_Max = Vector3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    out->m_Query = dtAllocNavMeshQuery();
    // A path search may use up to 4096 nodes. One that runs out still succeeds with the best route
    // so far, which FindPolygonPath then reports as partial.
    if (!out->m_Query || dtStatusFailed(out->m_Query->init(out->m_Mesh, 4096))) {
        error = "Detour could not set up navigation queries";
        return nullptr;
    }
    // A polygon passes when it shares a bit with the include flags and none with the exclude
    // flags.
    out->m_Filter.setIncludeFlags(kWalkFlag);
    out->m_Filter.setExcludeFlags(0);
    return out;
}

std::unique_ptr<NavMeshData> NavMeshData::FromTileBytes(const unsigned char* bytes, size_t size,
                                                        const NavMeshBuildSettings& s, std::string& error) {
    error = CheckSettings(s);
    if (!error.empty()) return nullptr;
    // The lower bound makes the header copy below possible, and the upper one keeps the size
    // within the int that Adopt takes.
    if (size < sizeof(dtMeshHeader) || size > size_t(1) << 30) {
        error = "navigation mesh data of " + std::to_string(size) + " bytes is no Detour tile";
        return nullptr;
    }
    // Detour trusts the counts in the header to lay the tile out: they must fill the bytes exactly.
    dtMeshHeader header;
    // Copied instead of cast, as `bytes` need not be aligned for the header type.
    std::memcpy(&header, bytes, sizeof(header));
    // Bytes written in the opposite byte order fail the magic test as well.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) {
        error = "navigation mesh data is no Detour tile of this version";
        return nullptr;
    }
    const long long counts[] = {header.vertCount,       header.polyCount,     header.maxLinkCount,
                                header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                                header.bvNodeCount,     header.offMeshConCount};
    // Done before the sum, so that a negative count cannot cancel out another one and the 64-bit
    // total cannot overflow.
    for (long long c : counts)
        if (c < 0 || c > (1 << 24)) {
            error = "navigation mesh data has a count out of range";
            return nullptr;
        }
    // Rounds up to a multiple of 4, as Detour does for each section: 13 becomes 16, and 16 stays
    // 16.
    auto align4 = [](long long n) { return (n + 3) & ~3LL; };
    const long long expected =
        align4(sizeof(dtMeshHeader)) + align4(12LL * header.vertCount) + align4(sizeof(dtPoly) * header.polyCount) +
        align4(sizeof(dtLink) * header.maxLinkCount) + align4(sizeof(dtPolyDetail) * header.detailMeshCount) +
        align4(12LL * header.detailVertCount) + align4(4LL * header.detailTriCount) +
        align4(sizeof(dtBVNode) * header.bvNodeCount) + align4(sizeof(dtOffMeshConnection) * header.offMeshConCount);
    if (expected != static_cast<long long>(size)) {
        error = "navigation mesh data is " + std::to_string(size) + " bytes where its header says " +
                std::to_string(expected);
        return nullptr;
    }
    // The mesh will release this copy with dtFree, so it has to come from dtAlloc. The caller
    // keeps its own bytes.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) {
        error = "out of memory for the navigation mesh";
        return nullptr;
    }
    std::memcpy(data, bytes, size);
    return Adopt(data, static_cast<int>(size), s, error);
}

std::vector<unsigned char> NavMeshData::TileBytes() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(m_Mesh)->getTileAt(0, 0, 0);
    if (!tile || !tile->data) return {};
    return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
}

// The query refers to the mesh and therefore goes first. Both calls accept null, which a failed
// Adopt can leave behind.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(m_Query);
    dtFreeNavMesh(m_Mesh);
}

bool NavMeshData::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                              Vector3& nearest) const {
    ref = 0;
    float out[3];
    // Detour reports success even when no polygon lies in the box and leaves the reference at 0,
    // hence the second test. On failure `nearest` is not written.
    if (dtStatusFailed(m_Query->findNearestPoly(Ptr(point), Ptr(halfExtents), &m_Filter, &ref, out)) || !ref)
        return false;
    nearest = Vector3(out[0], out[1], out[2]);
    return true;
}

// The reach grows fourfold until it is capped at maxReach, which is tried once before giving up.
// With a radius of 0.3 and a maxReach of 2 the half widths are 0.6 and then 2. The box is never
// lower than the agent's height either way, so floors above or below are found from a narrow box.
bool NavMeshData::FindNearestWide(const Vector3& point, float maxReach, dtPolyRef& ref, Vector3& nearest) const {
    const float h = m_Settings.agentHeight;
    for (float r = std::max(m_Settings.agentRadius * 2.0f, 0.5f);; r *= 4.0f) {
        const float reach = std::min(r, maxReach);
        if (FindNearest(point, Vector3(reach, std::max(h, reach), reach), ref, nearest)) return true;
        if (reach >= maxReach) return false;
    }
}

bool NavMeshData::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    // Refuses NaN as well as zero and negative distances; `hit` has already been reset to a miss.
    if (!(maxDistance > 0.0f)) return false;
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, Vector3(maxDistance), ref, nearest)) return false;
    const float d = glm::distance(point, nearest);
    // The search uses a box but the limit is a radius: with maxDistance 1 a corner of the box is
    // about 1.73 away.
    if (d > maxDistance) return false;
    hit.position = nearest;
    hit.distance = d;
    hit.hit = true;
    return true;
}

// Whenever this returns false `path` is empty, and `end` is written only on success.
bool NavMeshData::FindPolygonPath(dtPolyRef startRef, const Vector3& startPos, const Vector3& target,
                                  std::vector<dtPolyRef>& path, Vector3& end, bool& partial) const {
    path.clear();
    partial = false;
    dtPolyRef endRef = 0;
    Vector3 endPos;
    // However far off the mesh the target lies, head for the closest point of the mesh.
    if (!FindNearestWide(target, 1.0e4f, endRef, endPos)) return false;
    path.resize(kMaxPathPolys);
    int n = 0;
    const dtStatus st =
        m_Query->findPath(startRef, endRef, Ptr(startPos), Ptr(endPos), &m_Filter, path.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) {
        path.clear();
        return false;
    }
    path.resize(static_cast<size_t>(n));
    // The last polygon decides whether the path is complete, since Detour counts a partial result
    // as success. A route longer than kMaxPathPolys is cut to its first 512 polygons and so ends
    // up as partial too.
    if (path.back() == endRef) {
        end = endPos;
        return true;
    }
    // Not connected: the search stopped at the polygon nearest to the target.
    partial = true;
    float closest[3];
    if (dtStatusFailed(m_Query->closestPointOnPoly(path.back(), Ptr(endPos), closest, nullptr))) {
        path.clear();
        return false;
    }
    end = Vector3(closest[0], closest[1], closest[2]);
    return true;
}

bool NavMeshData::CalculatePath(const Vector3& source, const Vector3& target, NavMeshPath& out) const {
    out.ClearCorners();
    dtPolyRef startRef = 0;
    Vector3 start;
    // The start must have mesh within 2 m sideways, whereas the target may be snapped from up to
    // 10 km away.
    if (!FindNearestWide(source, 2.0f, startRef, start)) return false;
    std::vector<dtPolyRef> polys;
    Vector3 end;
    bool partial = false;
    if (!FindPolygonPath(startRef, start, target, polys, end, partial)) return false;
    std::vector<float> pts(static_cast<size_t>(kMaxPathPolys) * 3);
    int n = 0;
    // Pulls the polygon chain tight into corners, start and end included; an unobstructed path has
    // just those two. The null arguments skip the corner flags and polygon references.
    if (dtStatusFailed(m_Query->findStraightPath(Ptr(start), Ptr(end), polys.data(), static_cast<int>(polys.size()),
                                                 pts.data(), nullptr, nullptr, &n, kMaxPathPolys)) ||
        n == 0)
        return false;
    for (int i = 0; i < n; ++i) out.corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
    out.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

dtPolyRef NavMeshData::MoveAlongSurface(dtPolyRef startRef, const Vector3& from, const Vector3& to,
                                        Vector3& result) const {
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    float out[3];
    if (dtStatusFailed(
            m_Query->moveAlongSurface(startRef, Ptr(from), Ptr(to), &m_Filter, out, visited, &nvisited, kMaxVisited)) ||
        nvisited == 0)
        return 0;
    // The visited polygons come in order of travel, so the last one is where the move ended.
    const dtPolyRef ref = visited[nvisited - 1];
    // moveAlongSurface does not fit the height to the surface, so it is read from the detail mesh.
    // If that fails, the height from the move stays.
    float h = out[1];
    if (dtStatusSucceed(m_Query->getPolyHeight(ref, out, &h))) out[1] = h;
    result = Vector3(out[0], out[1], out[2]);
    return ref;
}

std::vector<Vector3> NavMeshData::SurfaceTriangles() const {
    std::vector<Vector3> out;
    // The pointer to const selects Detour's public getTile; the overload for a non-const mesh is
    // private.
    const dtNavMesh* mesh = m_Mesh;
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh->getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            // Off-mesh connections are links between two points and have no surface to draw.
            if (p.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& pd = tile->detailMeshes[i];
            for (int j = 0; j < pd.triCount; ++j) {
                // Each detail triangle takes four bytes: three vertex indices and one of edge
                // flags.
                const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own vertices, and higher ones
                    // continue into the detail vertices. In a polygon of 5 vertices, index 7 is
                    // detail vertex vertBase + 2.
                    const float* v = tri[k] < p.vertCount
                                         ? &tile->verts[p.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(pd.vertBase + tri[k] - p.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
    return out;
}

}  // namespace engine
