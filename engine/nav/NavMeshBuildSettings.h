#pragma once

namespace engine {

// How the navigation mesh is voxelised and which spaces count as walkable. Lengths in metres,
// the slope in degrees. The defaults fit a character of about 0.3 m radius and 1.8 m height.
struct NavMeshBuildSettings {
    float agentRadius = 0.3f;    // walkable space keeps this far from walls
    float agentHeight = 1.8f;    // clearance needed under anything overhead
    float agentMaxClimb = 0.4f;  // steps up to this height are walkable
    float agentMaxSlope = 45.0f;
    float cellSize = 0.1f;     // horizontal voxel size; a third of the radius keeps corners tidy
    float cellHeight = 0.02f;  // vertical voxel size; surfaces come out up to this much high
    // Islands smaller than this area (m²) are dropped; regions below the merge area are merged.
    float minRegionArea = 0.64f;
    float mergeRegionArea = 4.0f;
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;  // in cells
    float detailSampleDistance = 6.0f;    // in cells
    float detailSampleMaxError = 1.0f;    // in cell heights

    bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace engine
