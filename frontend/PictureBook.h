#pragma once
#include <map>
#include <string>
#include <string_view>

#include "frontend/IconPainter.h"
#include "frontend/PictureExtent.h"

namespace engine {

class Renderer3D;

// Resolves picture names. "Prop_<Name>", "Monster_<Name>" and "Character_<Name>" are thumbnails of
// the templates "Props/<Name>", "Monsters/<Name>" and "Characters/<Name>", rendered once from their
// models; a name with a '/' is a template path itself. Other names are drawn icons (IconPainter).
// The empty name is a plain rectangle in the tint colour.
class PictureBook {
public:
    static constexpr int kThumbnailPixels = 256;

    struct Picture {
        enum class Kind { Solid, Icon, Texture, Missing };
        Kind kind = Kind::Missing;
        IconPainter::Icon icon = IconPainter::Icon::None;
        unsigned texture = 0;  // GL texture; rows bottom-up
        PictureExtent extent;  // where the texture shows anything
    };

    explicit PictureBook(Renderer3D* renderer) : m_Renderer(renderer) {}
    ~PictureBook();
    PictureBook(const PictureBook&) = delete;
    PictureBook& operator=(const PictureBook&) = delete;

    // Renders a thumbnail the first time its name is asked for; remembers misses too.
    const Picture& Get(const std::string& name);
    // Frees every texture (before the GL context goes).
    void Release();
    size_t ThumbnailCount() const;

    // The template a thumbnail picture shows, or "" when the name is not a thumbnail.
    static std::string TemplatePathFor(std::string_view name);

private:
    Picture Resolve(const std::string& name);
    unsigned RenderTemplate(const std::string& path, PictureExtent& extent);

    Renderer3D* m_Renderer;
    std::map<std::string, Picture, std::less<>> m_Cache;
};

}  // namespace engine
