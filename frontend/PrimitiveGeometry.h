#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// The vertices and triangles of a primitive, built once on the CPU and handed to the GPU. Triangles
// are wound counter-clockwise as seen from outside in the left-handed world (+Z forward).
struct PrimitiveGeometry {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    // Round things drawn small on screen use fewer sides; boxes and planes are the same at every level.
    enum class Detail { High, Medium, Low };
    static constexpr int kDetailLevels = 3;
    static PrimitiveGeometry Build(PrimitiveMesh mesh, Detail detail = Detail::High);
    static bool HasLowDetail(PrimitiveMesh mesh) { return mesh != PrimitiveMesh::Box && mesh != PrimitiveMesh::Plane; }
    // The flat square the blob shadows are drawn on: 1x1 on XZ, facing +Y.
    static PrimitiveGeometry ShadowQuad();

    // Corners of the local bounding box of each primitive.
    static Vector3 BoundsMin(PrimitiveMesh mesh);
    static Vector3 BoundsMax(PrimitiveMesh mesh);
};

}  // namespace engine
