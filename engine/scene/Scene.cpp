#include "engine/scene/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : m_Name(std::move(name)), m_BuildIndex(buildIndex) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : m_Objects)
        if (!o->transform().parent() && o->Life()->alive) out.push_back(o.get());
    return out;
}

}  // namespace engine
