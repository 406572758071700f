#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"

namespace engine {

static ResourcesState& R() { return Engine::Get().ResourcesData(); }

void Resources::SetRoot(const std::filesystem::path& root) { R().root = root; }
const std::filesystem::path& Resources::Root() { return R().root; }

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // Paths are authored names; refuse anything that climbs out of the content folder.
    const std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const char* ext : {"", ".txt", ".json"}) {
        const std::filesystem::path p = R().root / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(p, ec)) continue;
        std::ifstream in(p, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::shared_ptr<Template> Resources::LoadTemplate(const std::string& path) {
    auto it = R().templates.find(path);
    if (it != R().templates.end()) return it->second;
    if (!R().templateLoader) return nullptr;
    auto t = R().templateLoader(path);
    if (t) {
        R().templates[path] = t;
        R().loadedByLoader.insert(path);
    }
    return t;
}

void Resources::RegisterTemplate(const std::string& path, std::shared_ptr<Template> t) {
    R().templates[path] = std::move(t);
    R().loadedByLoader.erase(path);
}

int Resources::UnloadUnusedAssets() {
    int dropped = 0;
    for (auto it = R().templates.begin(); it != R().templates.end();) {
        if (R().loadedByLoader.count(it->first) && it->second.use_count() == 1) {
            R().loadedByLoader.erase(it->first);
            it = R().templates.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

void Resources::SetTemplateLoader(std::function<std::shared_ptr<Template>(const std::string&)> loader) {
    R().templateLoader = std::move(loader);
}

}  // namespace engine
