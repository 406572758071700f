/*
 * Checks that a navigation mesh built from a scene's static geometry is kept in a folder and taken
 * from there by a later build only while the file is intact. The tests load a scene through
 * NavFixture and keep the tile bytes of that first build as the reference for what follows. A low
 * memory notice plays the part of a restart: it empties the meshes kept in memory, so the next
 * build must either load the file or build afresh. The last test works on the tile bytes directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"
#include "tests/engine/store/TempFolder.h"

using namespace engine;
using namespace navtest;

namespace {

// A later run: the meshes kept in memory are gone, the store folder is not.
class NavMeshStoreTest : public NavFixture {
protected:
    void SetUp() override { nav->SetStoreFolder(folder.Path()); }
    bool BuildAgain() {
        // Without this an unchanged scene could be served from memory, and the file would not be
        // put to the test.
        Device::RaiseLowMemory();
        return nav->Build(NavMeshSystem::CollectStaticGeometry(SceneManager::GetActiveScene()));
    }
    // The name depends on the active scene's geometry and the current settings, so the same call
    // names another file once either changes.
    std::filesystem::path File() const {
        return NavMeshStore(folder.Path())
            .FileFor(NavMeshSystem::CollectStaticGeometry(SceneManager::GetActiveScene()), nav->settings);
    }
    static float RoundTheWall() {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
        return path.Length();
    }
    TempFolder folder;
};

TEST_F(NavMeshStoreTest, ALaterRunLoadsTheSameTileInsteadOfBuilding) {
    Load(FloorAndWall);
    ASSERT_NE(nav->Data(), nullptr) << nav->LastError();
    EXPECT_FALSE(nav->LastBuildLoaded());
    const std::vector<unsigned char> built = nav->Data()->TileBytes();
    const float length = RoundTheWall();
    ASSERT_TRUE(std::filesystem::exists(File()));

    ASSERT_TRUE(BuildAgain());
    EXPECT_TRUE(nav->LastBuildLoaded());
    EXPECT_EQ(nav->Data()->TileBytes(), built);
    // Exact equality is fair here: the same tile bytes and the same query give the same floats.
    EXPECT_EQ(RoundTheWall(), length);

    // Other scenery (the wall moved aside) is another file, built afresh.
    SceneManager::SetSceneBuilder([](Scene&) {
        Floor();
        AddBox("Wall", Vector3(8, 1, 0), Vector3(8, 2, 0.4f));
    });
    engine.LoadSceneNow(0);
    EXPECT_FALSE(nav->LastBuildLoaded());
    // The moved wall spans x from 4 to 12, so the line at x = 0 is free: 6 m from z = -3 to 3.
    EXPECT_NEAR(RoundTheWall(), 6.0f, 0.05f);
}

// A kept file that is not exactly what this build would write is built over, never loaded.
TEST_F(NavMeshStoreTest, ADamagedOrForeignFileIsBuiltOver) {
    Load(FloorAndWall);
    ASSERT_NE(nav->Data(), nullptr) << nav->LastError();
    const std::vector<unsigned char> built = nav->Data()->TileBytes();
    const std::string good = TempFolder::ReadFile(File());
    // Keeps the offsets used below inside the file and apart: at 201 bytes, size - 100 is 101,
    // well past 60.
    ASSERT_GT(good.size(), 200u);

    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
        {"a byte of the tile changed", [](std::string& f) { f[f.size() - 100] ^= 0x40; }},
        {"a byte of the scenery changed", [](std::string& f) { f[60] ^= 0x01; }},
        {"the checksum changed", [](std::string& f) { f.back() ^= 0x01; }},
        {"cut short", [](std::string& f) { f.resize(f.size() - 1); }},
        {"one byte too many", [](std::string& f) { f += '\0'; }},
        {"empty", [](std::string& f) { f.clear(); }},
    };
    auto log = std::make_shared<MemorySink>();
    Log::SetEnabled(true);
    Log::AddSink(log);
    for (const auto& [what, damage] : damages) {
        std::string bad = good;
        damage(bad);
        TempFolder::WriteFile(File(), bad);
        log->Clear();
        ASSERT_TRUE(BuildAgain()) << what;
        // Tells a file that was found and refused from one that was not found at all.
        EXPECT_TRUE(log->Contains(File().filename().string() + " is not taken")) << what;
        EXPECT_FALSE(nav->LastBuildLoaded()) << what;
        EXPECT_EQ(nav->Data()->TileBytes(), built) << what;
        // The rebuild also replaces the bad file, byte for byte as it was first written.
        EXPECT_EQ(TempFolder::ReadFile(File()), good) << what;
    }
    Log::RemoveSink(log);
}

// Bytes that claim to be a tile but whose header does not fill them are refused before Detour reads them.
TEST_F(NavMeshStoreTest, TileBytesThatDoNotFitTheirHeaderAreRefused) {
    Load(FloorAndWall);
    ASSERT_NE(nav->Data(), nullptr);
    std::vector<unsigned char> tile = nav->Data()->TileBytes();
    std::string error;
    EXPECT_NE(NavMeshData::FromTileBytes(tile.data(), tile.size(), nav->settings, error), nullptr) << error;
    // The header still describes the full tile, so its sizes no longer add up to the bytes given.
    tile.resize(tile.size() - 4);
    EXPECT_EQ(NavMeshData::FromTileBytes(tile.data(), tile.size(), nav->settings, error), nullptr);
    EXPECT_NE(error.find("header"), std::string::npos) << error;
    // Detour's tile header begins with its magic number. The tile is still too short as well, so
    // this error shows that the magic is checked before the sizes.
    tile[0] ^= 0xff;
    EXPECT_EQ(NavMeshData::FromTileBytes(tile.data(), tile.size(), nav->settings, error), nullptr);
    EXPECT_NE(error.find("no Detour tile"), std::string::npos) << error;
}

}  // namespace
