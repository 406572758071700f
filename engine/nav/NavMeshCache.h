#pragma once
#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

// Meshes already built, by the exact geometry and settings they came from: reloading a scene whose
// static scenery is unchanged reuses its mesh instead of running Recast again. Keeps the few most
// recently used.
class NavMeshCache {
public:
    static constexpr size_t kCapacity = 4;

    // The mesh built from this geometry with these settings, or null.
    std::shared_ptr<const NavMeshData> Find(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
    void Add(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
             std::shared_ptr<const NavMeshData> data);
    void Clear() { m_Entries.clear(); }
    size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        std::vector<float> vertices;
        std::vector<int> indices;
        NavMeshBuildSettings settings;
        std::shared_ptr<const NavMeshData> data;
    };
    std::vector<Entry> m_Entries;  // most recently used last
};

}  // namespace engine
