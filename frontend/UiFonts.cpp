#include "frontend/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

const char* FirstFont(std::initializer_list<const char*> paths) {
    for (const char* p : paths)
        if (std::filesystem::exists(p)) return p;
    return nullptr;
}

}  // namespace

UiFonts::UiFonts() : m_Atlas(std::make_unique<ImFontAtlas>()) {}

UiFonts::~UiFonts() {
    if (m_Worker.joinable()) m_Worker.join();
}

void UiFonts::StartBuilding() {
    if (m_Built || m_Worker.joinable()) return;
    m_Worker = std::thread([this] { Build(); });
}

ImFontAtlas* UiFonts::Finish(std::string& error) {
    if (m_Worker.joinable())
        m_Worker.join();
    else if (!m_Built)
        Build();
    error = m_Error;
    return m_Atlas.get();
}

void UiFonts::Build() {
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201D, 0x2022,
                                      0x2022, 0x2026, 0x2026, 0x20AC, 0x20AC, 0};
    ImFontAtlas& atlas = *m_Atlas;
    // As tall as the glyphs need, not the next power of two: a twelfth less texture, in memory and in GL.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    // Each file is read once, whatever the number of sizes made from it.
    auto load = [this](const char* path) -> std::vector<char>* {
        if (!path) return nullptr;
        std::ifstream in(path, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.empty()) return nullptr;
        m_Files.push_back(std::move(bytes));
        return &m_Files.back();
    };
    m_Files.reserve(3);
    std::vector<char>* plain = load(FirstFont({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}));
    std::vector<char>* regular = load(FirstFont({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
                                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}));
    std::vector<char>* bold = load(FirstFont({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}));
    auto add = [&atlas](std::vector<char>& file, float pixels, ImFontConfig cfg) {
        cfg.FontDataOwnedByAtlas = false;
        return atlas.AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), pixels, &cfg, kRanges);
    };
    // The overlay's font comes first so it is ImGui's default.
    if (plain)
        add(*plain, 15.0f, ImFontConfig());
    else
        atlas.AddFontDefault();
    if (regular && bold) {
        ImFontConfig cfg;
        // One sample per pixel: the atlas stays small, which the software rasteriser feels on every glyph.
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        for (int i = 0; i < kSizeCount; ++i) {
            m_Regular[static_cast<size_t>(i)] = add(*regular, kSizes[i], cfg);
            m_Bold[static_cast<size_t>(i)] = add(*bold, kSizes[i], cfg);
        }
    } else {
        m_Error = "no UI font found (install fonts-comfortaa or fonts-dejavu-core)";
    }
    // The one-byte pixels the widget renderer uploads: made here too, off the main thread.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!regular || !bold) {
        m_Regular.fill(atlas.Fonts[0]);
        m_Bold.fill(atlas.Fonts[0]);
    }
    // Only the pixels go to GL: the fonts' files (ImGui keeps a copy of each) go now, so they are not
    // in memory while the texture is uploaded.
    atlas.ClearInputData();
    m_Files.clear();
    m_Files.shrink_to_fit();
    m_Built = true;
}

void UiFonts::ReleaseBuildData() {
    m_Atlas->ClearTexData();
}

ImFont* UiFonts::For(float pixels, bool bold) const {
    const auto& set = bold ? m_Bold : m_Regular;
    for (int i = 0; i < kSizeCount; ++i)
        if (kSizes[i] >= pixels * 0.95f) return set[static_cast<size_t>(i)];
    return set[kSizeCount - 1];
}

int UiFonts::TextureWidth() const {
    return m_Atlas->TexWidth;
}

int UiFonts::TextureHeight() const {
    return m_Atlas->TexHeight;
}

}  // namespace engine
