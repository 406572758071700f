#include "engine/nav/NavMeshCache.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const NavMeshData> NavMeshCache::Find(const NavMeshGeometry& geometry,
                                                      const NavMeshBuildSettings& settings) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) {
        return e.settings == settings && e.indices == geometry.Indices() && e.vertices == geometry.Vertices();
    });
    if (it == m_Entries.end()) return nullptr;
    std::rotate(it, it + 1, m_Entries.end());
    return m_Entries.back().data;
}

void NavMeshCache::Add(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                       std::shared_ptr<const NavMeshData> data) {
    if (m_Entries.size() >= kCapacity) m_Entries.erase(m_Entries.begin());
    m_Entries.push_back({geometry.Vertices(), geometry.Indices(), settings, std::move(data)});
}

}  // namespace engine
