/*
 * Draws batches of instanced primitives with OpenGL, into a rectangle of the current target or
 * into a new thumbnail texture. Init builds the shaders and meshes, and nothing is drawn until it
 * has succeeded. CameraView gathers camera, light and fog into a View; Draw clears with it, then
 * walks the batches, choosing a program by material, fog and tint and sending the instances
 * through DrawBucket. RenderThumbnail makes its own View and target and goes through the same
 * Draw. Meshes, programs and the two streaming buffers are shared by all draws until Shutdown, and
 * the GL context must be current throughout.
 */
#include "frontend/Renderer3D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "frontend/MipChain.h"
#include "frontend/PrimitiveGeometry.h"

namespace engine {

namespace {
// Kept apart from the bodies because #version has to come first, and Program puts its #defines
// between the two.
const char* kVersion = "#version 330 core\n";

// What both lit vertex stages read: the mesh, the instance (model matrix, its lighting switch in
// iModel0.w, colour) and the light.
const char* kInstanceDecls = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 vColor;
mat4 InstanceModel() { return mat4(vec4(iModel0.xyz, 0.0), iModel1, iModel2, iModel3); }
)";

// The ambient factor runs from 0.6 for a normal pointing straight down to 1.0 for one pointing
// straight up. With the lighting switch at 0 the mix gives white, so the instance shows its plain
// colour.
const char* kLitVsBody = R"(
out vec3 vWorld;
void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(model) * aNormal);
    // Light from above a little brighter than from below keeps unlit sides readable.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = ambient + uLightColor * max(dot(n, uToLight), 0.0);
    vColor = vec4(iColor.rgb * mix(vec3(1.0), lit, iModel0.w), iColor.a);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Without fog the fragment stage only passes the colour on: most of a frame's pixels go through it.
// Built with TINT defined it also mixes in the backdrops over the view (uTint: rgb added, a the
// scale), after clamping, as the colour would be when written, so that the mix is what blending
// the backdrop over it gives.
const char* kLitFsBody = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef TINT
uniform vec4 uTint;
void main() { fragColor = vec4(clamp(vColor.rgb, 0.0, 1.0) * uTint.a + uTint.rgb, vColor.a); }
#else
void main() { fragColor = vColor; }
#endif
)";

// Fog follows the square of distance times density: 50 units at density 0.02 give d = 1 and f =
// 0.37, so 63% fog colour. The tint comes after the fog because the backdrop covers the fogged
// picture.
const char* kLitFogFsBody = R"(
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uFogColor;
out vec4 fragColor;
#ifdef TINT
uniform vec4 uTint;
#endif
void main() {
    float d = length(vWorld - uEye) * uFogDensity;
    float f = exp(-d * d);
    fragColor = vec4(mix(uFogColor, vColor.rgb, f), vColor.a);
#ifdef TINT
    fragColor.rgb = clamp(fragColor.rgb, 0.0, 1.0) * uTint.a + uTint.rgb;
#endif
}
)";

// "Mobile/Diffuse": lambert with a flat ambient and the fog, all per vertex; the fragment stage, where
// most of a frame's work is, only passes the colour on (kLitFsBody). Built with FOG defined for scenes that have fog.
const char* kDiffuseVsBody = R"(
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uFogColor;
void main() {
    mat4 model = InstanceModel();
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 lit = uAmbient * 0.85 + uLightColor * max(dot(n, uToLight), 0.0);
    vec3 c = iColor.rgb * mix(vec3(1.0), lit, iModel0.w);
#ifdef FOG
    float d = length(world.xyz - uEye) * uFogDensity;
    c = mix(uFogColor, c, exp(-d * d));
#endif
    vColor = vec4(c, iColor.a);
    gl_Position = uViewProj * world;
}
)";


// The quad's corners are at 0.5, so vLocal is 1 at the middle of an edge and about 1.41 in a
// corner. iSize stretches the quad along world X and Z, which makes the round blob an ellipse.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iPosAlpha;
layout(location = 3) in vec4 iSize;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vAlpha;
out vec3 vWorld;
void main() {
    vec3 world = iPosAlpha.xyz + vec3(aPos.x * iSize.x, 0.0, aPos.z * iSize.y);
    vLocal = aPos.xz * 2.0;
    vAlpha = iPosAlpha.w;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Full strength up to r = 0.45, then fading to nothing at r = 1, so the corners of the quad stay
// clear. Fog thins the shadow's alpha instead of colouring it; a density of 0 gives exp(0) = 1, so
// one program serves with and without fog.
const char* kShadowFs = R"(#version 330 core
in vec2 vLocal;
in float vAlpha;
in vec3 vWorld;
uniform vec3 uEye;
uniform float uFogDensity;
uniform vec3 uTint;  // black, under the backdrops
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = vAlpha * (1.0 - smoothstep(0.45, 1.0, r));
    float d = length(vWorld - uEye) * uFogDensity;
    fragColor = vec4(uTint, a * exp(-d * d));
}
)";

void Vec3Uniform(int loc, const Vector3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void ColorUniform(int loc, const Color& c, float k = 1.0f) {
    glUniform3f(loc, c.r * k, c.g * k, c.b * k);
}
}  // namespace

// Unless Shutdown has run already, this makes GL calls, so the context must still exist.
Renderer3D::~Renderer3D() {
    Shutdown();
}

// Fills a vertex array with the fixed part of a mesh: position and normal at locations 0 and 1.
// The instance attributes from location 2 on are only switched on here; their pointers are set at
// each draw, when the streaming buffer is bound.
bool Renderer3D::BuildMesh(MeshBuffers& m, const PrimitiveGeometry& g, bool shadow) {
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(PrimitiveGeometry::Vertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveGeometry::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveGeometry::Vertex),
                          reinterpret_cast<void*>(offsetof(PrimitiveGeometry::Vertex, normal)));
    // The vertex array remembers this binding, so it has to be made while the array is bound; the
    // draw calls then need no index buffer of their own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint16_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(g.indices.size());
    // A shadow takes two vectors per instance (locations 2 and 3), a mesh five (2 to 6: four
    // matrix columns and the colour).
    const int perInstance = shadow ? 2 : 5;
    for (int i = 0; i < perInstance; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(2 + i));
        // Divisor 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(static_cast<GLuint>(2 + i), 1);
    }
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

bool Renderer3D::Init(std::string& error) {
    if (m_Ready) return true;
    // Only the untinted Standard programs are built up front and are required: they are what
    // Program falls back to when another one fails to build.
    if (!m_Lit[0].Build({kVersion, kInstanceDecls, kLitVsBody}, {kVersion, kLitFsBody}, error)) return false;
    if (!m_LitFog[0].Build({kVersion, kInstanceDecls, kLitVsBody}, {kVersion, kLitFogFsBody}, error)) return false;
    if (!m_Shadow.Build(kShadowVs, kShadowFs, error)) return false;
    static_assert(kLevels == PrimitiveGeometry::kDetailLevels);
    // Meshes lie in rows of kLevels: i = 7 is mesh 2 at detail 1 (Medium). Draw computes the same
    // index, so the two must change together.
    for (int i = 0; i < kPrimitiveMeshCount * kLevels; ++i) {
        const auto mesh = static_cast<PrimitiveMesh>(i / kLevels);
        const auto detail = static_cast<PrimitiveGeometry::Detail>(i % kLevels);
        if (!BuildMesh(m_Meshes[static_cast<size_t>(i)], PrimitiveGeometry::Build(mesh, detail), false)) {
            error = "could not build the primitive meshes";
            return false;
        }
    }
    if (!BuildMesh(m_ShadowQuad, PrimitiveGeometry::ShadowQuad(), true)) {
        error = "could not build the shadow quad";
        return false;
    }
    // These get no storage yet; the first draw that uses them sizes them.
    glGenBuffers(1, &m_InstanceVbo);
    glGenBuffers(1, &m_BlobVbo);
    m_Ready = true;
    return true;
}

void Renderer3D::WarmUp() {
    if (!m_Ready || m_WarmedUp) return;
    m_WarmedUp = true;
    // A software rasteriser compiles its pipeline for each target format the first time it draws
    // there: pay for the thumbnail target once, rather than when a screen first shows pictures.
    SceneDrawList list;
    list.AddInstance(PrimitiveMesh::Box, 0, Matrix4(1.0f), Color::White(), true);
    // A result of 0 leaves nothing to free, and the warm-up is not tried again before a Shutdown.
    if (unsigned tex = RenderThumbnail(list, 16)) {
        GLuint t = tex;
        glDeleteTextures(1, &t);
    }
}

// Returns to the state before Init, so that Init can run again. A second call does nothing.
void Renderer3D::Shutdown() {
    if (!m_Ready) return;
    auto drop = [](MeshBuffers& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        m = {};
    };
    for (auto& m : m_Meshes) drop(m);
    drop(m_ShadowQuad);
    glDeleteBuffers(1, &m_InstanceVbo);
    glDeleteBuffers(1, &m_BlobVbo);
    m_InstanceVbo = m_BlobVbo = 0;
    m_InstanceCapacity = m_BlobCapacity = 0;
    for (GlProgram& p : m_Lit) p.Release();
    for (GlProgram& p : m_LitFog) p.Release();
    for (GlProgram& p : m_Diffuse) p.Release();
    // Forgotten along with the programs: a slot still marked as tried would never be built again,
    // and its material would stay on the fallback.
    m_Tried = {};
    m_Shadow.Release();
    m_Ready = false;
    m_WarmedUp = false;
}

// Finds the program for a material, fog and tint, building it on first use. m_Tried has slots 0 to
// 3 for Standard and 4 to 7 for Diffuse, fog counting 2 and tint 1: Diffuse with fog and tint is
// slot 7 and m_Diffuse[3].
const GlProgram& Renderer3D::Program(ShaderProgram which, bool fog, bool tint) {
    const size_t f = fog ? 1 : 0, t = tint ? 1 : 0;
    const bool diffuse = which == ShaderProgram::Diffuse;
    // Built the first time they are asked for: most runs never use the Diffuse ones, and the tinted
    // ones only come with a backdrop over the view.
    GlProgram& p = diffuse ? m_Diffuse[f * 2 + t] : (fog ? m_LitFog : m_Lit)[t];
    bool& tried = m_Tried[(diffuse ? 4 : 0) + f * 2 + t];
    // A failed build leaves no id but stays marked, so a broken shader is not compiled again on
    // every batch.
    if (!p.id() && !tried) {
        tried = true;
        std::string error;
        const char* fogDefine = fog ? "#define FOG 1\n" : "";
        const char* tintDefine = tint ? "#define TINT 1\n" : "";
        // Diffuse works out its fog per vertex, so its fragment stage is the plain one either way;
        // Standard needs the fog fragment stage.
        const bool built = diffuse ? p.Build({kVersion, fogDefine, kInstanceDecls, kDiffuseVsBody},
                                             {kVersion, tintDefine, kLitFsBody}, error)
                                   : p.Build({kVersion, kInstanceDecls, kLitVsBody},
                                             {kVersion, tintDefine, fog ? kLitFogFsBody : kLitFsBody}, error);
        if (!built) p.Release();
    }
    // Otherwise fall back one step at a time: tinted Diffuse tries tinted Standard, then untinted
    // Standard, which Init has built. Each step drops the material or the tint, so the recursion
    // ends.
    if (p.id()) return p;
    // Without its own program a material draws with the Standard one; a tint it cannot show.
    if (diffuse || tint) return Program(ShaderProgram::Standard, fog, tint && diffuse);
    return fog ? m_LitFog[0] : m_Lit[0];
}

// Takes a snapshot of the camera and the global light and fog settings. It does not set the tint.
Renderer3D::View Renderer3D::CameraView(const Camera& camera, float aspect) {
    View v;
    v.viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    v.eye = camera.transform().position();
    v.fog = RenderSettings::fog;
    v.fogColor = RenderSettings::fogColor;
    v.fogDensity = RenderSettings::fog ? std::max(RenderSettings::fogDensity, 0.0f) : 0.0f;
    // With fog on, the sky takes the fog colour, so that distant things fade into the background
    // rather than stand out against it.
    v.clear =
        camera.clearToSky ? (v.fog ? RenderSettings::fogColor : RenderSettings::skyColor) : camera.backgroundColor;
    // The shaders take the dot product of the normal with the direction towards the light, hence
    // the minus sign.
    v.toLight = -Light::Direction();
    Color lc = Light::EffectiveColor();
    float k = Light::EffectiveIntensity();
    v.lightColor = Color(lc.r * k, lc.g * k, lc.b * k, 1.0f);
    v.ambient = RenderSettings::ambientLight;
    return v;
}

// Draws all instances of one mesh in a single call. The caller has already chosen the program and
// the blend, depth and cull state.
void Renderer3D::DrawBucket(MeshBuffers& m, const std::vector<SceneDrawList::Instance>& v) {
    if (v.empty()) return;
    // One buffer serves every bucket: orphan it and refill, growing only when a frame needs more.
    const size_t bytes = v.size() * sizeof(SceneDrawList::Instance);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    // At least doubles: with 1000 bytes held and 1200 needed it becomes 2000, so a slowly growing
    // scene rarely changes the size.
    if (bytes > m_InstanceCapacity) {
        m_InstanceCapacity = std::max(bytes, m_InstanceCapacity * 2);
    }
    // Passing no data gives the buffer fresh storage, so earlier buckets still waiting to be drawn
    // keep their own instances.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_InstanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
    glBindVertexArray(m.vao);
    const GLsizei stride = sizeof(SceneDrawList::Instance);
    for (int i = 0; i < 5; ++i) {
        // The matrix goes in as four columns of 16 bytes at locations 2 to 5, the colour at 6. The
        // pointers are set on every call because they belong to this mesh's vertex array and take
        // the buffer bound at that moment.
        size_t offset = i < 4 ? offsetof(SceneDrawList::Instance, model) + static_cast<size_t>(i) * 16
                              : offsetof(SceneDrawList::Instance, color);
        glVertexAttribPointer(static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    }
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(v.size()));
    ++m_DrawCalls;
}

void Renderer3D::Draw(const SceneDrawList& list, const View& view, int x, int y, int w, int h) {
    // Counts this call only; a thumbnail also comes through here and replaces the count of the
    // view drawn before it.
    m_DrawCalls = 0;
    if (!m_Ready || w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, which keeps the clear inside the
    // rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Tinted like the scene itself, so that the background matches; when the scale is 0 this
    // colour is all that gets drawn.
    const Color clear = view.tint.Apply(view.clear);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Covered by an opaque backdrop: none of the scene would show.
    if (view.tint.scale <= 0.0f) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);

    // Fog of zero density would change nothing, so the cheaper programs without it are used.
    const bool fog = view.fog && view.fogDensity > 0.0f;
    // Normalising a zero vector would give NaN, so a missing direction becomes light from straight
    // above.
    const Vector3 toLight = glm::length(view.toLight) > 1e-6f ? glm::normalize(view.toLight) : Vector3(0, 1, 0);
    const GlProgram* current = nullptr;
    const ScreenTint& t = view.tint;
    const bool tinted = !t.Identity();
    // Switches program only when it differs from the last one. The view's uniforms are sent at
    // each switch, since uniforms belong to a program and may date from another view.
    auto use = [&](ShaderProgram which) {
        const GlProgram& p = Program(which, fog, tinted);
        if (&p == current) return;
        current = &p;
        p.Use();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
        Vec3Uniform(p.Uniform("uToLight"), toLight);
        ColorUniform(p.Uniform("uLightColor"), view.lightColor);
        ColorUniform(p.Uniform("uAmbient"), view.ambient);
        if (tinted) glUniform4f(p.Uniform("uTint"), t.offset[0], t.offset[1], t.offset[2], t.scale);
        if (fog) {
            Vec3Uniform(p.Uniform("uEye"), view.eye);
            glUniform1f(p.Uniform("uFogDensity"), view.fogDensity);
            ColorUniform(p.Uniform("uFogColor"), view.fogColor);
        }
    };

    // Blob shadows sit just above their receivers, blended, without writing depth: after the solid
    // queues, before the see-through ones.
    bool blobsDrawn = false;
    // Also sets the blending and depth state for the see-through batches that follow, which is why
    // it does so before it checks for an empty list.
    auto drawBlobs = [&] {
        blobsDrawn = true;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (list.Blobs().empty()) return;
        // The shadow program replaces the current one, so the next batch has to select its own
        // again.
        current = nullptr;
        m_Shadow.Use();
        glUniformMatrix4fv(m_Shadow.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
        Vec3Uniform(m_Shadow.Uniform("uEye"), view.eye);
        glUniform1f(m_Shadow.Uniform("uFogDensity"), fog ? view.fogDensity : 0.0f);
        // Tinted black is just the offset. With scale 0.5 and offset 0.1, a surface of 0.8 shows
        // as 0.5; a half-strength shadow blends that to 0.3, the same as tinting the shadowed 0.4.
        glUniform3f(m_Shadow.Uniform("uTint"), t.offset[0], t.offset[1], t.offset[2]);
        const auto& blobs = list.Blobs();
        const size_t bytes = blobs.size() * sizeof(SceneDrawList::Blob);
        glBindBuffer(GL_ARRAY_BUFFER, m_BlobVbo);
        if (bytes > m_BlobCapacity) m_BlobCapacity = std::max(bytes, m_BlobCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_BlobCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), blobs.data());
        glBindVertexArray(m_ShadowQuad.vao);
        const GLsizei stride = sizeof(SceneDrawList::Blob);
        // Reads four floats from position on, the fourth being the shadow's alpha, so alpha must
        // directly follow position in Blob.
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SceneDrawList::Blob, position)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SceneDrawList::Blob, size)));
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows slightly towards the viewer in depth, so that they do not flicker
        // against the surface they lie on.
        glPolygonOffset(-1.0f, -2.0f);
        glDrawElementsInstanced(GL_TRIANGLES, m_ShadowQuad.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(blobs.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        ++m_DrawCalls;
    };

    // By render queue: solid things, the shadows, then see-through things over everything solid.
    for (const SceneDrawList::Batch* b : list.Batches()) {
        // Relies on solid batches coming first: depth writes stay off from here on, so a solid
        // batch after this point would not hide what lies behind it. It must also run before use,
        // because it changes the program.
        if (b->transparent() && !blobsDrawn) drawBlobs();
        use(b->program);
        // Solid planes are seen from below too (a ceiling made of a flipped plane).
        const bool twoSided = b->mesh == PrimitiveMesh::Plane && !b->transparent();
        if (twoSided) glDisable(GL_CULL_FACE);
        DrawBucket(m_Meshes[static_cast<size_t>(b->mesh) * kLevels + static_cast<size_t>(b->detail)], b->instances);
        if (twoSided) glEnable(GL_CULL_FACE);
    }
    // A scene without see-through batches still gets its shadows, on top of everything solid.
    if (!blobsDrawn) drawBlobs();

    // Leaves a fixed state behind, not the one the caller had; the viewport also stays at this
    // rectangle.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Renders the list into a new square texture with a full mip chain, which the caller then owns; 0
// means failure. Levels are appended to extent, so it should come in empty.
unsigned Renderer3D::RenderThumbnail(const SceneDrawList& list, int size, PictureExtent* extent) {
    if (!m_Ready || size <= 0) return 0;
    GLint prevFbo = 0, prevViewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
    glGetIntegerv(GL_VIEWPORT, prevViewport);

    GLuint tex = 0, depth = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Bilinear from the nearest level: trilinear costs a software rasteriser twice the texel reads.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, samples at one edge would mix in texels from the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    if (complete) {
        // Framed from the front (+Z is where a model faces), a little above and to the side.
        const Aabb& b = list.Bounds();
        const Vector3 centre = b.Centre();
        // Half the diagonal of the bounds, a sphere around the whole model; the minimum keeps the
        // distance above zero for an empty list.
        const float radius = std::max(glm::length(b.Size()) * 0.5f, 0.05f);
        const float fov = 30.0f;
        // Dividing by the sine of half the view angle gives the distance where the sphere just
        // fits, and 0.92 moves in a little. A unit cube has radius 0.866, so the eye stands about
        // 3.08 away.
        const float dist = radius / std::sin(fov * 0.5f * math::Deg2Rad) * 0.92f;
        const Vector3 dir = glm::normalize(Vector3(0.35f, 0.35f, 1.0f));
        const Vector3 eye = centre + dir * dist;
        View v;
        v.viewProj = glm::perspectiveLH_NO(fov * math::Deg2Rad, 1.0f, dist * 0.05f, dist + radius * 4.0f) *
                     glm::lookAtLH(eye, centre, Vector3(0, 1, 0));
        v.eye = eye;
        // Clear surroundings are what PictureExtent looks for, and they let the picture be blended
        // over anything.
        v.clear = Color(0, 0, 0, 0);
        // Fixed light instead of the scene's, so a thumbnail does not depend on when it is
        // rendered.
        v.toLight = glm::normalize(Vector3(0.4f, 0.9f, 0.6f));
        v.lightColor = Color(0.75f, 0.75f, 0.72f, 1.0f);
        v.ambient = Color(0.5f, 0.5f, 0.55f, 1.0f);
        Draw(list, v, 0, 0, size, size);
        // The smaller levels from the read-back picture, not glGenerateMipmap (see MipChain).
        std::vector<uint8_t> level(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
        // Reads from the framebuffer still bound here. Rows come bottom-up, the order glTexImage2D
        // takes them in, so nothing is flipped.
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        glBindTexture(GL_TEXTURE_2D, tex);
        if (extent) extent->AddLevel(level, size, size);
        // Goes down to 1 x 1, because a mipmapped texture with levels missing is incomplete and
        // cannot be sampled properly; 256 pixels give levels 1 to 8.
        for (int i = 1, w = size, h = size; w > 1 || h > 1; ++i) {
            // Half needs the size of the level it reads, so w and h are halved only afterwards.
            level = MipChain::Half(level, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
            if (extent) extent->AddLevel(level, w, h);
        }
    }

    // Restored on failure too, so that the caller goes on drawing into its own target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
    glViewport(prevViewport[0], prevViewport[1], prevViewport[2], prevViewport[3]);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        glDeleteTextures(1, &tex);
        return 0;
    }
    return tex;
}

}  // namespace engine
