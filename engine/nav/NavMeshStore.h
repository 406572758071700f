#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

// Built meshes kept on disk between runs, one file per scenery and settings, so that a later run
// loads the tile Detour made instead of running Recast again: the same bytes, so the same paths.
// A file is used only when it holds exactly this geometry and these settings and its checksum holds;
// any other file is left to be written over by the next build. Writes go through a temporary file,
// so a reader never sees half of one.
class NavMeshStore {
public:
    explicit NavMeshStore(std::filesystem::path folder) : m_Folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return m_Folder; }
    // The file for this scenery (whether or not it exists).
    std::filesystem::path FileFor(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) const;
    // The kept mesh, or null when there is none usable.
    std::unique_ptr<NavMeshData> Load(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) const;
    // Keeps the mesh; false, and why in `error`, when the file could not be written.
    bool Save(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, const NavMeshData& data,
              std::string& error) const;

private:
    std::filesystem::path m_Folder;
};

}  // namespace engine
