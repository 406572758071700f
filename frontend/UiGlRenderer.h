#pragma once
#include <string>
#include <vector>

#include "frontend/GlProgram.h"
#include "frontend/UiRuns.h"

struct ImDrawData;
struct ImFontAtlas;

namespace engine {

// Draws Dear ImGui's draw data with OpenGL. Each command's triangles go in runs (UiRuns): flat
// colours without a texture read, opaque ones without blending, so that a software rasteriser
// spends on each pixel only what it shows. The font atlas is a one-byte texture.
class UiGlRenderer {
public:
    UiGlRenderer() = default;
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Builds the program that draws every kind of run, so that a first frame compiles only that.
    bool Init(std::string& error);
    // After the first frame is up: the flat program, and the software rasteriser's code for it with
    // and without blending. Until then every run is drawn the general way, which looks the same.
    void WarmUp();
    // Uploads the atlas's one-byte pixels (built already) and gives the atlas the texture's id.
    bool UploadFonts(ImFontAtlas& atlas, std::string& error);
    void Shutdown();
    // Leaves blending, scissor and the bound program changed.
    void Render(const ImDrawData* data);

    int drawCalls() const { return m_DrawCalls; }

private:
    GlProgram m_Textured, m_Solid;
    int m_TexturedProj = -1, m_SolidProj = -1;
    unsigned m_Vao = 0, m_Vbo = 0, m_Ibo = 0, m_FontTexture = 0;
    std::vector<UiRun> m_Runs;
    int m_DrawCalls = 0;
    bool m_Ready = false;
};

}  // namespace engine
