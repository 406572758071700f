#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Template;

struct ResourcesState {
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<Template>> templates;
    std::function<std::shared_ptr<Template>(const std::string& path)> templateLoader;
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
    static void SetTemplateLoader(std::function<std::shared_ptr<Template>(const std::string&)> loader);
};

}  // namespace engine
