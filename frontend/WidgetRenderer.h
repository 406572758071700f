#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "frontend/Letterbox.h"

struct ImDrawList;
struct ImVec2;

namespace engine {

class Image;
class PictureBook;
class Text;
class UiFonts;
class Widget;

// Draws the engine's widgets with Dear ImGui draw lists, back to front as the UI system orders them,
// in the 1280 x 720 reference frame fitted into the window.
class WidgetRenderer {
public:
    WidgetRenderer(PictureBook& pictures, const UiFonts& fonts) : m_Pictures(pictures), m_Fonts(fonts) {}

    void Draw(ImDrawList* dl, const Letterbox& box);
    int widgetsDrawn() const { return m_Drawn; }

    // Window rectangle of a reference rectangle.
    static void ToWindow(const Letterbox& box, const Rect& r, ImVec2& min, ImVec2& max);

private:
    void DrawImage(ImDrawList* dl, const Image& img, const ImVec2& mn, const ImVec2& mx);
    void DrawText(ImDrawList* dl, const Text& t, const ImVec2& mn, const ImVec2& mx, float scale);
    void Paint(ImDrawList* dl, const std::string& sprite, const ImVec2& mn, const ImVec2& mx, const Color& tint);

    PictureBook& m_Pictures;
    const UiFonts& m_Fonts;
    std::vector<const Widget*> m_Decorated;  // knobs and handles that get a default look
    std::vector<std::pair<const char*, const char*>> m_Lines;
    int m_Drawn = 0;
};

}  // namespace engine
