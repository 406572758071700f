#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its objects, in creation order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return m_Name; }
    int buildIndex() const { return m_BuildIndex; }
    bool isLoaded() const { return m_Loaded; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }

private:
    friend class Engine;
    std::string m_Name;
    int m_BuildIndex;
    bool m_Loaded = true;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
};

// What activeSceneChanged and sceneLoaded report about a scene.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

}  // namespace engine
