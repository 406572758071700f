#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshStore.h"

namespace engine {

class Engine;

// The navigation mesh of the running scene: `engine.AddSystem<NavMeshSystem>()`. When a scene has
// been built it voxelises the solid colliders of the scene's static objects (GameObject::isStatic)
// and builds one Detour mesh, or takes the one built earlier from the same scenery; the mesh goes
// with the scene. With a store folder set, built meshes are also kept on disk for later runs. Agents and the locomotion controllers find it through Current(). A low-memory
// notice drops the meshes kept for other sceneries (the running scene keeps its own).
class NavMeshSystem : public EngineSystem {
public:
    NavMeshSystem();
    ~NavMeshSystem() override;
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;

    NavMeshBuildSettings settings;

    // The system of the running engine, or null.
    static NavMeshSystem* Current();

    void OnSceneBuilt(Scene& scene) override;
    void OnSceneUnloaded(Scene& scene) override;

    // Rebuilds from the scene's static colliders now; false (and the reason in LastError) when no mesh results.
    bool BuildFromScene(const Scene& scene);
    bool Build(const NavMeshGeometry& geometry);
    void Clear();

    // Keep built meshes in this folder between runs (and look there before building); empty for none.
    void SetStoreFolder(const std::filesystem::path& folder);
    // True when the current mesh was read from the store folder rather than built.
    bool LastBuildLoaded() const { return m_LastLoaded; }

    // Solid colliders of the active static objects, in world space. Boxes are exact, meshes are
    // taken as they are, spheres and capsules as the boxes around them.
    static NavMeshGeometry CollectStaticGeometry(const Scene& scene);

    // The current mesh, or null when the scene has none.
    const NavMeshData* Data() const { return m_Data.get(); }
    // Changes whenever the mesh is replaced or dropped; polygon ids from an older mesh are stale.
    uint64_t Generation() const { return m_Generation; }
    const std::string& LastError() const { return m_LastError; }
    float LastBuildMilliseconds() const { return m_LastBuildMs; }
    // True when the current mesh came from the cache rather than a build.
    bool LastBuildReused() const { return m_LastReused; }
    // Meshes (and failed builds) kept for reuse, the current one among them.
    size_t KeptCount() const { return m_Cache.Size(); }

private:
    Engine* m_Engine;
    int m_LowMemoryListener;
    std::shared_ptr<const NavMeshData> m_Data;
    NavMeshCache m_Cache;
    bool m_LastReused = false;
    bool m_LastLoaded = false;
    std::unique_ptr<NavMeshStore> m_Store;
    uint64_t m_Generation = 1;
    std::string m_LastError;
    float m_LastBuildMs = 0.0f;
};

}  // namespace engine
