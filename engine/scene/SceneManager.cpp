#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

void SceneManager::SetBuildList(std::vector<std::string> names) { Engine::Get().BuildList() = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return Engine::Get().BuildList(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& l = BuildList();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}
void SceneManager::SetSceneBuilder(SceneBuilder builder) { Engine::Get().SetSceneBuilder(std::move(builder)); }

void SceneManager::LoadScene(const std::string& name) {
    const int idx = BuildIndexOf(name);
    if (idx < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return;
    }
    Engine::Get().RequestLoad(idx, nullptr);
}
void SceneManager::LoadScene(int buildIndex) { Engine::Get().RequestLoad(buildIndex, nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    const int idx = BuildIndexOf(name);
    if (idx < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return op;
    }
    Engine::Get().RequestLoad(idx, op);
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestLoad(buildIndex, op);
    return op;
}
Scene& SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }

int SceneManager::AddActiveSceneChanged(std::function<void(const SceneInfo&, const SceneInfo&)> cb) {
    return Engine::Get().AddActiveSceneChanged(std::move(cb));
}
int SceneManager::AddSceneLoaded(std::function<void(const SceneInfo&)> cb) {
    return Engine::Get().AddSceneLoaded(std::move(cb));
}
void SceneManager::RemoveListener(int id) { Engine::Get().RemoveListener(id); }

}  // namespace engine
