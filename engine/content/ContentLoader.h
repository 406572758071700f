#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/content/ContentError.h"

namespace engine {

class Scene;
class Template;

// Builds scenes (content/scenes/<Name>.json) and templates (content/templates/<Path>.json) from their
// JSON files, through the component types declared in ComponentRegistry. References are resolved once
// the whole file is built; then each type's Validate checks run. Any content fault throws ContentError
// naming the file, the object, the field and what was expected.
class ContentLoader {
public:
    // Scene builder and template loader of the running engine. With everySceneHasFile a scene whose file
    // is missing or unreadable is a ContentError naming the file; otherwise such a scene stays empty.
    static void Install(bool everySceneHasFile = false);

    static bool HasScene(const std::string& sceneName);
    // Fills `scene` from scenes/<scene.name()>.json.
    static void BuildScene(Scene& scene);
    // Fills `scene` from JSON text; `fileLabel` names it in errors.
    static void BuildSceneFromText(Scene& scene, const std::string& text, const std::string& fileLabel);

    // templates/<path>.json as a template: null when there is no such file, ContentError when it is broken.
    static std::shared_ptr<Template> LoadTemplate(const std::string& path);
    static std::shared_ptr<Template> TemplateFromText(const std::string& text, const std::string& fileLabel);

    // JSON text as content reads it (a key written twice is an error); ContentError names the place.
    static nlohmann::json ReadJson(const std::string& text, const std::string& fileLabel);

    // "content/scenes/Kitchen.json" for a path under the content folder: how files are named in errors.
    static std::string FileLabel(const std::string& relativePath);
};

}  // namespace engine
