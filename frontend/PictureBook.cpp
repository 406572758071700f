/*
 * Turns picture names into something drawable: a plain fill, a drawn icon, or a thumbnail texture
 * rendered from a model template. Get resolves a name on first use and serves it from the cache
 * afterwards. The cache owns the thumbnail textures until Release deletes them.
 */
#include "frontend/PictureBook.h"

#include <epoxy/gl.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "frontend/Renderer3D.h"
#include "frontend/SceneDrawList.h"

namespace engine {

namespace {
struct Prefix {
    const char* name;
    const char* folder;
};
constexpr Prefix kPrefixes[] = {{"Prop_", "Props/"}, {"Monster_", "Monsters/"}, {"Character_", "Characters/"}};

void CollectObjects(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().Children()) CollectObjects(c->gameObject(), out);
}
}  // namespace

// Deletes GL textures, so the GL context must still be current when a book holding thumbnails is
// destroyed.
PictureBook::~PictureBook() {
    Release();
}

// "Monster_Bat" becomes "Monsters/Bat". A bare prefix with nothing after it does not match. Other
// names count as template paths only if they contain a slash; the rest give an empty string.
std::string PictureBook::TemplatePathFor(std::string_view name) {
    for (const Prefix& p : kPrefixes) {
        std::string_view pre(p.name);
        if (name.size() > pre.size() && name.substr(0, pre.size()) == pre)
            return std::string(p.folder) + std::string(name.substr(pre.size()));
    }
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return {};
}

// Failed lookups are cached too, so an unknown name is warned about once rather than on each call.
// The reference must not be used after Release, which clears the cache.
const PictureBook::Picture& PictureBook::Get(const std::string& name) {
    auto it = m_Cache.find(name);
    if (it != m_Cache.end()) return it->second;
    return m_Cache.emplace(name, Resolve(name)).first->second;
}

PictureBook::Picture PictureBook::Resolve(const std::string& name) {
    Picture p;
    if (name.empty()) {
        p.kind = Picture::Kind::Solid;
        return p;
    }
    // Icons are tried first, so a name that matches one never reaches the templates.
    if (auto icon = IconPainter::Find(name); icon != IconPainter::Icon::None) {
        p.kind = Picture::Kind::Icon;
        p.icon = icon;
        return p;
    }
    const std::string path = TemplatePathFor(name);
    if (!path.empty()) {
        p.texture = RenderTemplate(path, p.extent);
        if (p.texture) {
            p.kind = Picture::Kind::Texture;
            return p;
        }
    }
    Log::Warning("Picture \"" + name + "\" is neither a drawn icon nor a model thumbnail" +
                 (path.empty() ? std::string() : " (no template \"" + path + "\")"));
    return p;
}

// Returns 0 when there is no renderer or engine, when the template cannot be loaded, or when the
// model has nothing to draw; Resolve then logs its warning.
unsigned PictureBook::RenderTemplate(const std::string& path, PictureExtent& extent) {
    if (!m_Renderer || !Engine::Exists()) return 0;
    std::shared_ptr<Template> t;
    try {
        t = Resources::LoadTemplate(path);
    } catch (const std::exception& e) {
        Log::Error("Picture template \"" + path + "\": " + e.what());
    }
    if (!t) return 0;
    Engine& engine = Engine::Get();
    // Built inside a build that never closes for these objects: they are marked for destruction before
    // the build ends, so none of their components wakes up and the model runs no game code.
    engine.BeginBuild();
    GameObject* root = engine.CreateObject("Thumbnail " + path);
    t->Build(*root);
    // The draw list is gathered while the objects are still alive, before they are marked for
    // destruction.
    SceneDrawList list;
    list.CollectSubtree(*root);
    std::vector<GameObject*> objects;
    CollectObjects(*root, objects);
    for (GameObject* o : objects) engine.Destroy(o, 0.0f);
    engine.EndBuild();
    if (list.InstanceCount() == 0) return 0;
    return m_Renderer->RenderThumbnail(list, kThumbnailPixels, &extent);
}

void PictureBook::Release() {
    for (auto& [name, p] : m_Cache)
        if (p.texture) {
            GLuint tex = p.texture;
            glDeleteTextures(1, &tex);
            p.texture = 0;
        }
    m_Cache.clear();
}

size_t PictureBook::ThumbnailCount() const {
    size_t n = 0;
    for (auto& [name, p] : m_Cache) n += p.kind == Picture::Kind::Texture ? 1 : 0;
    return n;
}

}  // namespace engine
