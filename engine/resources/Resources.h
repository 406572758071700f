#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {

class Template;
class Material;

struct ResourcesState {
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<Template>> templates;
    std::function<std::shared_ptr<Template>(const std::string& path)> templateLoader;
    // Paths whose cached template came from the loader (and can be loaded again).
    std::set<std::string> loadedByLoader;
    // Materials by name (MaterialLibrary): materials.json's, and those made for renderers' own colours,
    // found again by colour and lighting.
    std::map<std::string, std::shared_ptr<Material>> materials;
    std::map<std::array<uint32_t, 5>, std::shared_ptr<Material>> colorMaterials;
    bool materialFileRead = false;
    // The content loader's parsed files, kept between loads (its own type; see ContentLoader).
    std::shared_ptr<void> parsedContent;
};

// Authored assets by path, relative to the content folder.
class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();
    // "Names" reads Names.txt (or the exact file) under the content folder.
    static std::optional<std::string> LoadText(const std::string& path);
    // "Prefabs/InternetPanel": a registered template, else the loader's.
    static std::shared_ptr<Template> LoadTemplate(const std::string& path);
    static void RegisterTemplate(const std::string& path, std::shared_ptr<Template> t);
    // Drops loaded templates that nothing holds any more; they load again on the next request.
    // Registered templates stay. Returns how many were dropped.
    static int UnloadUnusedAssets();
    static void SetTemplateLoader(std::function<std::shared_ptr<Template>(const std::string&)> loader);
};

}  // namespace engine
