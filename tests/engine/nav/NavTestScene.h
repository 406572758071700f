#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"

namespace navtest {

using namespace engine;

inline GameObject* AddBox(const char* name, const Vector3& position, const Vector3& size, bool isStatic = true,
                          bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    go->isStatic = isStatic;
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

// A 20 x 20 m floor whose top is at y = 0.
inline void Floor() {
    AddBox("Floor", Vector3(0, -0.1f, 0), Vector3(20, 0.2f, 20));
}
// An 8 m wall across the middle: x in [-4, 4], z in [-0.2, 0.2].
inline void Wall() {
    AddBox("Wall", Vector3(0, 1, 0), Vector3(8, 2, 0.4f));
}
inline void FloorAndWall() {
    Floor();
    Wall();
}
// The floor plus a separate 4 x 4 m island 2 m beyond its +X edge (x in [12, 16]).
inline void FloorAndIsland() {
    Floor();
    AddBox("Island", Vector3(14, -0.1f, 0), Vector3(4, 0.2f, 4));
}

constexpr float kFrame = 1.0f / 60.0f;

// An engine with the navigation system, a scene built by `build`, loaded as a level would be.
class NavFixture : public ::testing::Test {
protected:
    void Load(std::function<void()> build) {
        SceneManager::SetBuildList({"NavTest", "Other"});
        SceneManager::SetSceneBuilder([build](Scene&) { build(); });
        engine.LoadSceneNow(0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until `done` holds or `seconds` have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            engine.Frame(kFrame);
            if (done()) return true;
        }
        return false;
    }

    Engine engine;
    NavMeshSystem* nav = engine.AddSystem<NavMeshSystem>();
};

inline float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

}  // namespace navtest
