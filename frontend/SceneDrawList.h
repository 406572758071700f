#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Shader.h"
#include "engine/render/QualitySettings.h"
#include "frontend/Aabb.h"
#include "frontend/UiCover.h"

namespace engine {

class Component;
class GameObject;
class MeshRenderer;

// What one drawn frame holds, gathered from the scene on the CPU: instances grouped by mesh (opaque
// and see-through apart) and the blob shadows under moving things. The lists keep their capacity
// from frame to frame, so gathering allocates nothing once the scene has been seen.
class SceneDrawList {
public:
    // The world matrix, with model[3] (always 0 in an affine matrix) holding 1 when lit. Normals
    // are turned by the matrix itself: exact for the axis-aligned faces of scaled boxes, near enough
    // for round things, and three attributes fewer per vertex for a software rasteriser.
    struct Instance {
        float model[16];
        float color[4];
    };
    struct Blob {
        float position[3];
        float alpha;
        float size[2];
        float pad[2];
    };

    // The instances drawn together: one render queue, one program, one mesh at one detail.
    struct Batch {
        int queue = RenderQueue::kGeometry;
        ShaderProgram program = ShaderProgram::Standard;
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        int detail = 0;  // PrimitiveGeometry::Detail (0 high)
        std::vector<Instance> instances;
        bool transparent() const { return queue >= RenderQueue::kTransparent; }
    };

    // Every active, enabled MeshRenderer among `components` (the engine's list of them, or any list); with `viewProj`, only those
    // whose bounds reach into its view (shadows still fall from things out of view).
    void Collect(const std::vector<Component*>& components, float shadowStrength, const Matrix4* viewProj = nullptr);
    // The quality level's levers for the next Collect with a view from `eye`: how far shadows
    // fall, how soon round shapes lose detail, whether materials draw with the cheaper program.
    // Full quality until set.
    void SetQuality(const QualityLevers& levers, const Vector3& eye) {
        m_Levers = levers;
        m_Eye = eye;
    }
    // Rectangles of the view the widgets paint over opaque (see UiCover), for the next Collect with a
    // view: a thing wholly under one is left out (its shadow and its part in others' stay). Null or
    // empty: none.
    void SetCovered(const std::vector<UiCover::Rect>* covered) { m_Covered = covered; }
    // Whether `box` seen through `viewProj` lies in front of the eye and wholly inside one of `rects`.
    static bool Covered(const Matrix4& viewProj, const Aabb& box, const std::vector<UiCover::Rect>& rects);
    // One instance straight into the lists (no shadow): the Standard or Unlit/Color shader by `lit`,
    // the geometry queue or, for a see-through colour, the transparent one.
    void AddInstance(PrimitiveMesh mesh, int detail, const Matrix4& world, const Color& color, bool lit);
    void AddInstance(PrimitiveMesh mesh, int detail, const Matrix4& world, const Color& color, const Shader& shader,
                     int queue);
    // The renderers under `root` only (active or not, as a template would show), placed relative to it.
    void CollectSubtree(GameObject& root);

    // The batches holding instances, in drawing order: by render queue, then program, mesh and detail;
    // instances in the order their renderers were found.
    const std::vector<const Batch*>& Batches() const;
    // The batch of that queue, program, mesh and detail, or null when it holds nothing.
    const Batch* Find(int queue, ShaderProgram program, PrimitiveMesh mesh, int detail = 0) const;
    // Below these sizes on screen (radius over half the view's height) round shapes lose sides.
    static constexpr float kMediumDetailBelow = 0.25f;
    static constexpr float kLowDetailBelow = 0.08f;
    const std::vector<Blob>& Blobs() const { return m_Blobs; }
    size_t InstanceCount() const;
    // Around everything gathered; empty (min = max = 0) when nothing was.
    const Aabb& Bounds() const { return m_Bounds; }

    // Where the shadow of `caster` falls: on the highest receiver top under its centre that is not
    // above its bottom, else on the ground at y = 0. Fainter and wider the higher the caster floats;
    // false when there is nothing under it or it floats too high.
    static bool PlaceBlob(const Aabb& caster, const std::vector<Aabb>& receivers, float strength, Blob& out);
    // Whether a box reaches into the view of `viewProj` (OpenGL clip space).
    static bool InView(const Matrix4& viewProj, const Aabb& box);
    size_t CulledCount() const { return m_Culled; }

private:
    void Clear();
    void Add(const MeshRenderer& r, const Matrix4& world, bool track, const Matrix4* viewProj);
    // One instance whose bounds are known.
    void Append(PrimitiveMesh mesh, int detail, const Matrix4& world, const Aabb& box, const Color& color,
                ShaderProgram program, bool lit, int queue);

    static uint64_t Key(int queue, ShaderProgram program, PrimitiveMesh m, int detail) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(queue)) << 32) |
               (static_cast<uint64_t>(program) << 16) | (static_cast<uint64_t>(m) << 8) |
               static_cast<uint64_t>(std::clamp(detail, 0, 2));
    }
    Batch& BatchFor(int queue, ShaderProgram program, PrimitiveMesh m, int detail);
    // Every batch ever used, by key (so their lists keep their capacity), and those filled this time.
    std::map<uint64_t, Batch> m_Batches;
    mutable std::vector<const Batch*> m_Drawn;
    mutable bool m_DrawnSorted = true;
    static constexpr size_t kCommonPerQueue = kShaderProgramCount * kPrimitiveMeshCount * 3;  // x meshes x details
    std::array<Batch*, 2 * kCommonPerQueue> m_Common{};
    std::vector<Blob> m_Blobs;
    // Parts of one thing (the pieces of a character) share a blob: casters under the same root whose
    // footprints meet are merged before their shadows are placed.
    struct Caster {
        Aabb box;
        const void* root = nullptr;
    };
    void MergeCasters();
    std::vector<Aabb> m_Receivers;
    std::vector<Caster> m_Casters;
    std::vector<int> m_Group;
    Aabb m_Bounds;
    bool m_HasBounds = false;
    size_t m_Culled = 0;
    QualityLevers m_Levers{};
    Vector3 m_Eye{0.0f};
    const std::vector<UiCover::Rect>* m_Covered = nullptr;
};

}  // namespace engine
