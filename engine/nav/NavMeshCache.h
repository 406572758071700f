#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

// Meshes already built, by the exact geometry and settings they came from: reloading a scene whose
// static scenery is unchanged reuses its mesh instead of running Recast again. A geometry that gave
// no mesh (a menu with nothing walkable) is remembered with its reason, so it is not tried again
// at every visit. Keeps the few most recently used.
class NavMeshCache {
public:
    static constexpr size_t kCapacity = 4;

    // Whether this geometry with these settings was built before; if so, its mesh (null when the
    // build failed) and the failure's reason.
    bool Find(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
              std::shared_ptr<const NavMeshData>& data, std::string& error);
    void Add(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
             std::shared_ptr<const NavMeshData> data, std::string error = {});
    void Clear() { m_Entries.clear(); }
    size_t Size() const { return m_Entries.size(); }

private:
    struct Entry {
        std::vector<float> vertices;
        std::vector<int> indices;
        NavMeshBuildSettings settings;
        std::shared_ptr<const NavMeshData> data;
        std::string error;
    };
    std::vector<Entry> m_Entries;  // most recently used last
};

}  // namespace engine
