/*
 * Recognises an earlier build by comparing settings, indices and vertices in full, and keeps the
 * entries in order of use so that a full list drops the least recently used one.
 */
#include "engine/nav/NavMeshCache.h"

#include <algorithm>

namespace engine {

bool NavMeshCache::Find(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                        std::shared_ptr<const NavMeshData>& data, std::string& error) {
    auto it = std::find_if(m_Entries.begin(), m_Entries.end(), [&](const Entry& e) {
        return e.settings == settings && e.indices == geometry.Indices() && e.vertices == geometry.Vertices();
    });
    if (it == m_Entries.end()) return false;
    // Moves the hit to the back and keeps the others in order: after a hit on B, A B C D becomes A
    // C D B.
    std::rotate(it, it + 1, m_Entries.end());
    data = m_Entries.back().data;
    error = m_Entries.back().error;
    return true;
}

void NavMeshCache::Add(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                       std::shared_ptr<const NavMeshData> data, std::string error) {
    if (m_Entries.size() >= kCapacity) m_Entries.erase(m_Entries.begin());
    m_Entries.push_back({geometry.Vertices(), geometry.Indices(), settings, std::move(data), std::move(error)});
}

}  // namespace engine
