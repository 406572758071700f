#pragma once
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"
#include "frontend/ScreenTint.h"
#include "frontend/GlProgram.h"
#include "frontend/PictureExtent.h"
#include "frontend/SceneDrawList.h"

namespace engine {

class Camera;

// Draws the scene's primitives with OpenGL: one instanced draw per batch of the draw list (render
// queue, shader program, mesh), in queue order; lambert lighting from one directional light plus
// ambient, exponential fog, and soft blob shadows between the solid and the see-through queues. Meshes and buffers are made
// once; a frame only refills the instance buffer.
class Renderer3D {
public:
    struct View {
        Matrix4 viewProj{1.0f};
        Vector3 eye{0.0f};
        Color clear{0, 0, 0, 1};
        bool fog = false;
        Color fogColor{};
        float fogDensity = 0.0f;
        Vector3 toLight{0, 1, 0};
        Color lightColor{};
        Color ambient{};
        // Mixed into every colour the pass draws (the clear colour too): backdrops folded into it.
        // With scale 0 nothing of the scene shows, and only the clear is drawn.
        ScreenTint tint{};
    };

    Renderer3D() = default;
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    bool Init(std::string& error);
    void Shutdown();

    // The view of `camera` with the scene's sky, fog and light.
    static View CameraView(const Camera& camera, float aspect);
    // Clears the viewport (drawable pixels, origin bottom left) and draws `list` from `view` into it.
    void Draw(const SceneDrawList& list, const View& view, int x, int y, int w, int h);
    // Draws `list` framed from the front and a little above into a new square texture with a clear
    // background; 0 on failure. The caller owns the texture. With `extent`, each of its levels is
    // added there (where the picture shows anything).
    unsigned RenderThumbnail(const SceneDrawList& list, int size, PictureExtent* extent = nullptr);

    // Draws a small thumbnail once and throws it away, so that the first real one costs no compile;
    // meant for just after the first frame, which it would only delay.
    void WarmUp();

    int drawCalls() const { return m_DrawCalls; }

private:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    bool BuildMesh(MeshBuffers& m, const struct PrimitiveGeometry& g, bool instancedShadow);
    void DrawBucket(MeshBuffers& m, const std::vector<SceneDrawList::Instance>& v);

    // The program of a shader's kind ("Standard" and "Unlit/Color" share the lit one, lighting off per
    // instance); the Diffuse one is built on first use, the lit one stands in if it cannot be.
    const GlProgram& Program(ShaderProgram which, bool fog, bool tint);

    // Without and with the backdrops' tint; the Diffuse ones by fog, then tint.
    std::array<GlProgram, 2> m_Lit, m_LitFog;
    std::array<GlProgram, 4> m_Diffuse;
    std::array<bool, 8> m_Tried{};  // built or failed: the lit ones, then the Diffuse ones
    GlProgram m_Shadow;
    static constexpr int kLevels = 3;                                   // PrimitiveGeometry::kDetailLevels
    std::array<MeshBuffers, kPrimitiveMeshCount * kLevels> m_Meshes{};  // each mesh at each detail
    MeshBuffers m_ShadowQuad;
    unsigned m_InstanceVbo = 0, m_BlobVbo = 0;
    size_t m_InstanceCapacity = 0, m_BlobCapacity = 0;
    int m_DrawCalls = 0;
    bool m_Ready = false;
    bool m_WarmedUp = false;
};

}  // namespace engine
