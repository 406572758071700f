#pragma once
#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine {

// The UI's fonts in an atlas of their own. Rasterising their glyphs is the longest job before the
// first frame and needs no GL, so it runs on a worker thread while the window and the renderer
// open. Each font file is read once, whatever the number of sizes made from it.
class UiFonts {
public:
    static constexpr int kSizeCount = 6;
    static constexpr float kSizes[kSizeCount] = {16.0f, 22.0f, 30.0f, 42.0f, 58.0f, 80.0f};

    UiFonts();
    ~UiFonts();
    UiFonts(const UiFonts&) = delete;
    UiFonts& operator=(const UiFonts&) = delete;

    // Starts the build on a worker thread. Nothing else may use ImGui until Finish() returns.
    void StartBuilding();
    // Waits for the build (or builds here when it was not started) and returns the atlas for
    // ImGui::CreateContext. `error` names what was missing when no UI font was found: ImGui's own
    // font then stands in.
    ImFontAtlas* Finish(std::string& error);
    // Once the widget renderer holds the atlas as a texture: its pixels go (2 MB), leaving the
    // glyphs' metrics.
    void ReleaseBuildData();

    // The UI font nearest above `pixels` (the largest when none is).
    ImFont* For(float pixels, bool bold) const;
    // The atlas's size in pixels (after Finish).
    int TextureWidth() const;
    int TextureHeight() const;

private:
    void Build();

    std::unique_ptr<ImFontAtlas> m_Atlas;
    std::thread m_Worker;
    std::vector<std::vector<char>> m_Files;
    std::array<ImFont*, kSizeCount> m_Regular{}, m_Bold{};
    std::string m_Error;
    bool m_Built = false;
};

}  // namespace engine
