/*
 * Turns ImGui's draw lists into OpenGL draws. Init builds the textured program and one vertex
 * array that Render and WarmUp share, UploadFonts stores the glyph atlas and writes its texture
 * name into the atlas, and Render compares each command's texture with that name to learn which
 * triangles may be flat colour. WarmUp adds the flat program, and its presence is what makes
 * Render split commands into runs. GL calls are made throughout, in the destructor too, so the
 * context must be current, and Init also needs an ImGui context.
 */
#include "frontend/UiGlRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <cstdint>

namespace engine {

namespace {
// One vertex stage for both programs; the flat one passes no texture coordinate on.
const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
// Carries its own version line, while kVs leaves it out so that Init and WarmUp can put the
// version, and the define where needed, in front of it.
const char* kTexturedFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Undoes the cast in UploadFonts: a texture id here is a GL texture name widened to pointer size,
// not an address.
GLuint TextureOf(ImTextureID id) {
    return static_cast<GLuint>(reinterpret_cast<intptr_t>(id));
}
}  // namespace

// Harmless after an explicit Shutdown, which leaves the names at zero and m_Ready false.
UiGlRenderer::~UiGlRenderer() {
    Shutdown();
}

bool UiGlRenderer::Init(std::string& error) {
    if (m_Ready) return true;
    // GLSL wants the version line before everything else, so the define follows it and the shared
    // vertex source comes last.
    if (!m_Textured.Build({"#version 330 core\n#define TEXTURED 1\n", kVs}, kTexturedFs, error)) return false;
    m_TexturedProj = m_Textured.Uniform("uProj");
    // glUniform calls act on the program in use, hence Use first. Unit 0 is the one Render
    // activates, and the setting stays with the program.
    m_Textured.Use();
    glUniform1i(m_Textured.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vbo);
    glGenBuffers(1, &m_Ibo);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    // The index buffer binding is stored in the vertex array, so later code that binds m_Vao gets
    // m_Ibo with it. The GL_ARRAY_BUFFER binding is not, which is why Render and WarmUp bind m_Vbo
    // again before filling it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: colour bytes 0..255 reach the shader as 0..1, so 51 arrives as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "blendin-gl";
    // Lets ImGui put more than 65536 vertices in a list with 16-bit indices by giving commands a
    // VtxOffset, which Render must then add to each index.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    m_Ready = glGetError() == GL_NO_ERROR;
    if (!m_Ready) error = "could not set up the widget buffers";
    return m_Ready;
}

// Does nothing before Init has succeeded or once the flat program exists. Otherwise it borrows the
// shared buffers, which Render refills for each list anyway.
void UiGlRenderer::WarmUp() {
    if (!m_Ready || m_Solid.id()) return;
    std::string error;
    if (!m_Solid.Build({"#version 330 core\n", kVs}, GlProgram::kVertexColourFs, error)) {
        // The general program keeps drawing everything.
        m_Solid.Release();
        return;
    }
    m_SolidProj = m_Solid.Uniform("uProj");
    // One triangle with no area, drawn opaque and blended: it covers no pixel, but the rasteriser
    // makes its code for each now instead of in a frame that someone is waiting for.
    const ImDrawVert none[3] = {};
    const ImDrawIdx idx[3] = {0, 1, 2};
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof none, none, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof idx, idx, GL_STREAM_DRAW);
    m_Solid.Use();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The same blend function as in Render, so that the state warmed up is the state used later.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const bool blend : {false, true}) {
        if (blend)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, 3, sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Needs the atlas's pixels to be there still, so it comes before they are released. It does not
// depend on Init.
bool UiGlRenderer::UploadFonts(ImFontAtlas& atlas, std::string& error) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!pixels || w <= 0 || h <= 0) {
        error = "the font atlas has no pixels";
        return false;
    }
    // A repeated upload refills the same texture, so ids already handed out stay valid.
    if (!m_FontTexture) glGenTextures(1, &m_FontTexture);
    glBindTexture(GL_TEXTURE_2D, m_FontTexture);
    // There are no mipmaps, and GL's default minifying filter expects them: without this the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // White everywhere, the coverage as alpha: what ImGui's RGBA form holds, in a quarter of the bytes.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Rows are packed byte by byte. At the default alignment of 4, a 510 pixel row would be read
    // as 512 bytes and each row would slip by two. The default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Draw commands that use the font atlas carry this id, and Render tests for it.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(m_FontTexture)));
    if (glGetError() != GL_NO_ERROR) {
        error = "could not upload the font atlas";
        return false;
    }
    return true;
}

void UiGlRenderer::Shutdown() {
    // Stands before the m_Ready test because UploadFonts can have made a texture without Init.
    if (m_FontTexture) glDeleteTextures(1, &m_FontTexture);
    m_FontTexture = 0;
    if (!m_Ready) return;
    glDeleteVertexArrays(1, &m_Vao);
    glDeleteBuffers(1, &m_Vbo);
    glDeleteBuffers(1, &m_Ibo);
    m_Vao = m_Vbo = m_Ibo = 0;
    m_Textured.Release();
    m_Solid.Release();
    m_Ready = false;
}

void UiGlRenderer::Render(const ImDrawData* data) {
    m_DrawCalls = 0;
    if (!m_Ready || !data) return;
    // Size in framebuffer pixels: 800 x 600 at scale 2 is 1600 x 1200. The viewport is not set
    // here, so it must already cover this area. A zero size draws nothing.
    const float fbw = data->DisplaySize.x * data->FramebufferScale.x;
    const float fbh = data->DisplaySize.y * data->FramebufferScale.y;
    if (fbw <= 0 || fbh <= 0) return;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);

    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    // Column-major orthographic matrix with y flipped. For a display 800 wide at x 0, x = 200
    // becomes 200 * 2/800 - 1 = -0.5, and the top edge lands on +1.
    const float proj[16] = {2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1, 0,
                            (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    m_Textured.Use();
    glUniformMatrix4fv(m_TexturedProj, 1, GL_FALSE, proj);
    const bool split = m_Solid.id() != 0;
    if (split) {
        m_Solid.Use();
        glUniformMatrix4fv(m_SolidProj, 1, GL_FALSE, proj);
    }
    glBindVertexArray(m_Vao);

    const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const ImVec2 off = data->DisplayPos, scale = data->FramebufferScale;
    // Only changes reach GL: a software rasteriser pays for each.
    int program = -1, blend = 1;
    // These three mirror the GL state. Program -1 matches neither choice, so the first run binds
    // one; blend 1 repeats the glEnable above; no generated texture is named 0.
    GLuint texture = 0;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset request is a marker value and not a function, so it must not be
                // called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            // From ImGui's display coordinates to framebuffer pixels, y still down.
            const float x0 = (cmd.ClipRect.x - off.x) * scale.x, y0 = (cmd.ClipRect.y - off.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - off.x) * scale.x, y1 = (cmd.ClipRect.w - off.y) * scale.y;
            // Also keeps negative sizes away from glScissor, which rejects them.
            if (x1 <= x0 || y1 <= y0 || cmd.ElemCount == 0) continue;
            // GL counts scissor rows from the bottom: with fbh 600, a clip from y 50 to 150 starts
            // at 450 and is 100 high.
            glScissor(static_cast<int>(x0), static_cast<int>(fbh - y1), static_cast<int>(x1 - x0),
                      static_cast<int>(y1 - y0));
            const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
            if (split)
                UiRuns::Split(list->VtxBuffer.Data + cmd.VtxOffset, idx, cmd.ElemCount, cmd.TextureId == atlas, white,
                              m_Runs);
            else
                m_Runs.assign(1, UiRun{0, cmd.ElemCount, UiPixelKind::Textured});
            for (const UiRun& run : m_Runs) {
                // Solid and Opaque share the flat program and differ only in blending.
                const int wantProgram = run.kind == UiPixelKind::Textured ? 1 : 0;
                if (wantProgram != program) {
                    (wantProgram ? m_Textured : m_Solid).Use();
                    program = wantProgram;
                }
                const int wantBlend = run.kind == UiPixelKind::Opaque ? 0 : 1;
                if (wantBlend != blend) {
                    if (wantBlend)
                        glEnable(GL_BLEND);
                    else
                        glDisable(GL_BLEND);
                    blend = wantBlend;
                }
                // Flat runs read no texture, so they leave the binding alone and the next textured
                // run may find its texture still bound.
                if (wantProgram && TextureOf(cmd.TextureId) != texture) {
                    texture = TextureOf(cmd.TextureId);
                    glBindTexture(GL_TEXTURE_2D, texture);
                }
                // A run counts from its command's first index and GL wants bytes: IdxOffset 300
                // plus firstIndex 30 is byte 660 with 16-bit indices. The base vertex adds
                // VtxOffset.
                glDrawElementsBaseVertex(
                    GL_TRIANGLES, static_cast<GLsizei>(run.count),
                    sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                    reinterpret_cast<void*>((cmd.IdxOffset + run.firstIndex) * sizeof(ImDrawIdx)),
                    static_cast<GLint>(cmd.VtxOffset));
                ++m_DrawCalls;
            }
        }
    }
    // Depth, stencil and culling stay disabled, so whoever draws next must enable what it needs.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace engine
