#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

// Fills a freshly created scene with its objects; set by whoever knows the content.
using SceneBuilder = std::function<void(Scene& scene)>;

class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);  // -1 when not in the list
    static void SetSceneBuilder(SceneBuilder builder);

    // Takes effect at the start of the next frame; the old scene goes, except objects kept on load.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();

    // (old scene, new scene)
    static int AddActiveSceneChanged(std::function<void(const SceneInfo&, const SceneInfo&)> cb);
    static int AddSceneLoaded(std::function<void(const SceneInfo&)> cb);
    static void RemoveListener(int id);
};

}  // namespace engine
