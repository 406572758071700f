/*
 * Checks how static box colliders shape a walkable mesh, and how path and nearest-point queries
 * answer on it. The tests load scenery through NavFixture, which makes the navigation system build
 * a mesh, then query it through the static NavMesh functions or read the system's state. The usual
 * query runs from z = -3 to z = 3 at x = 0: 6 m when the way is open, over 10 m round the 8 m
 * wall, so the length alone tells which mesh is in use. Other tests cover reuse between scene
 * loads, low memory and builds that fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "NavTestScene.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMesh.h"

using namespace engine;
using namespace navtest;

namespace {

class NavMeshTest : public NavFixture {};

TEST_F(NavMeshTest, PathGoesAroundAStaticWall) {
    Load(FloorAndWall);
    ASSERT_NE(nav->Data(), nullptr) << nav->LastError();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, at least one bend and end; a straight path would have only two corners.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().z, -3.0f, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 3.0f, 0.05f);
    // Round one end of the wall, keeping the agent's radius from it: about 2 * hypot(4.3, 3).
    EXPECT_GT(path.Length(), 10.0f);
    EXPECT_LT(path.Length(), 11.5f);
    // The bends keep about the agent's radius from the wall's box.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
        const Vector3 c = path.corners[i];
        // Distance from the wall's box seen from above: how far the corner lies beyond |x| = 4 and
        // beyond |z| = 0.2, with 0 inside either span. A bend at (4.3, 0.2) gives dx = 0.3 and dz
        // = 0, so 0.3 m.
        const float dx = std::max(std::abs(c.x) - 4.0f, 0.0f), dz = std::max(std::abs(c.z) - 0.2f, 0.0f);
        EXPECT_GE(std::hypot(dx, dz), 0.25f) << "corner " << i << " at " << c.x << ", " << c.z;
        EXPECT_GT(std::abs(c.x), 4.0f);
    }
    for (const Vector3& c : path.corners) EXPECT_NEAR(c.y, 0.0f, 0.1f);
}

// One kind of box across the way and whether the path must go round it. The name becomes part of
// the test's name, so GoogleTest allows only letters, digits and underscores in it.
struct Blocker {
    const char* name;
    bool isStatic;
    bool trigger;
    bool blocks;
};

class NavMeshBlockerTest : public NavFixture, public ::testing::WithParamInterface<Blocker> {};

TEST_P(NavMeshBlockerTest, OnlySolidStaticCollidersShapeTheMesh) {
    const Blocker b = GetParam();
    // The builder holds b by reference, so scenes can be loaded with it only while this test body
    // runs.
    Load([&] {
        Floor();
        AddBox("Wall", Vector3(0, 1, 0), Vector3(8, 2, 0.4f), b.isStatic, b.trigger);
    });
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
    if (b.blocks)
        EXPECT_GT(path.Length(), 10.0f);
    else
        EXPECT_NEAR(path.Length(), 6.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Colliders, NavMeshBlockerTest,
                         ::testing::Values(Blocker{"StaticSolid", true, false, true},
                                           Blocker{"Moving", false, false, false},
                                           Blocker{"StaticTrigger", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePointWithinReach) {
    Load(FloorAndWall);
    NavMeshHit hit;
    // From inside the wall, the floor beside it is the nearest walkable point.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 0.5f, 0.1f), 1.5f, hit));
    EXPECT_TRUE(hit.hit);
    // The wall's face is at z = 0.2 and the agent's radius adds about 0.3, so the mesh starts near
    // z = 0.5. That is about hypot(0.5, 0.4) = 0.64 m from the query point: within a reach of 1.5,
    // but not of 0.2.
    EXPECT_GE(hit.position.z, 0.45f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.distance, glm::distance(Vector3(0, 0.5f, 0.1f), hit.position), 1e-4f);
    // Too far from any walkable point.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0.5f, 0.1f), 0.2f, hit));
    // The same struct held a hit from the query before, so a failed query has to clear the flag.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 10, 30), 2.0f, hit));
}

TEST_F(NavMeshTest, ATargetOnAnIslandGivesAPartialPathToTheNearestReachablePoint) {
    Load(FloorAndIsland);
    NavMeshPath path;
    // A partial path still returns true; a caller that needs to arrive must look at the status.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(14, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The floor's edge, eroded by the agent radius.
    EXPECT_NEAR(path.corners.back().x, 9.7f, 0.15f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.15f);
}

TEST_F(NavMeshTest, EachSceneGetsItsOwnMesh) {
    SceneManager::SetBuildList({"Walled", "Open"});
    SceneManager::SetSceneBuilder([](Scene& s) {
        Floor();
        if (s.name() == "Walled") Wall();
    });
    engine.LoadSceneNow(0);
    const uint64_t first = nav->Generation();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
    EXPECT_GT(path.Length(), 10.0f);

    engine.LoadSceneNow(1);
    // A changed generation is how a holder of the old mesh can tell that another one is in use.
    EXPECT_NE(nav->Generation(), first);
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
    EXPECT_NEAR(path.Length(), 6.0f, 0.05f);
}

TEST_F(NavMeshTest, ReloadingUnchangedSceneryReusesItsMeshAndChangedSceneryBuildsAnew) {
    float wallX = 0.0f;
    SceneManager::SetBuildList({"Walled", "Open", "Posts"});
    // wallX is captured by reference, so changing it later moves the wall at the next load.
    SceneManager::SetSceneBuilder([&](Scene& s) {
        if (s.name() == "Posts") {  // nothing to walk on: no mesh, and that is remembered too
            AddBox("Post", Vector3(0, 1, 0), Vector3(0.05f, 2, 0.05f));
            return;
        }
        Floor();
        if (s.name() == "Walled") AddBox("Wall", Vector3(wallX, 1, 0), Vector3(8, 2, 0.4f));
    });
    const auto straightLength = [] {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
        return path.Length();
    };
    engine.LoadSceneNow(0);
    EXPECT_FALSE(nav->LastBuildReused());
    engine.LoadSceneNow(1);
    EXPECT_FALSE(nav->LastBuildReused());
    EXPECT_NEAR(straightLength(), 6.0f, 0.05f);

    engine.LoadSceneNow(0);
    EXPECT_TRUE(nav->LastBuildReused());
    // The length shows that the walled scene's own mesh came back, not the open one that was in
    // use until now.
    EXPECT_GT(straightLength(), 10.0f);

    engine.LoadSceneNow(2);
    EXPECT_FALSE(nav->LastBuildReused());
    EXPECT_EQ(nav->Data(), nullptr);
    const std::string why = nav->LastError();
    EXPECT_FALSE(why.empty());
    engine.LoadSceneNow(2);
    // The failed build counts as a result too: it is reused along with its error text instead of
    // being tried again.
    EXPECT_TRUE(nav->LastBuildReused());
    EXPECT_EQ(nav->Data(), nullptr);
    EXPECT_EQ(nav->LastError(), why);

    wallX = 8.0f;  // the wall no longer stands across the way
    engine.LoadSceneNow(0);
    // The scene's name is the same as before, but its geometry is not, and the geometry decides
    // about reuse. The wall now spans x from 4 to 12.
    EXPECT_FALSE(nav->LastBuildReused());
    EXPECT_NEAR(straightLength(), 6.0f, 0.05f);
}

// Under memory pressure the meshes kept for other sceneries go; the running scene's stays in use,
// and the next visit elsewhere builds again.
TEST_F(NavMeshTest, ALowMemoryNoticeDropsTheKeptMeshesButNotTheCurrentOne) {
    SceneManager::SetBuildList({"Walled", "Open"});
    SceneManager::SetSceneBuilder([](Scene& s) {
        Floor();
        if (s.name() == "Walled") Wall();
    });
    engine.LoadSceneNow(0);
    engine.LoadSceneNow(1);
    // The count includes the running scene's mesh, yet that one stays usable after the count drops
    // to 0.
    ASSERT_EQ(nav->KeptCount(), 2u);

    Device::RaiseLowMemory();
    EXPECT_EQ(nav->KeptCount(), 0u);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
    EXPECT_NEAR(path.Length(), 6.0f, 0.05f);

    engine.LoadSceneNow(0);
    EXPECT_FALSE(nav->LastBuildReused());
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), Vector3(0, 0, 3), path));
    EXPECT_GT(path.Length(), 10.0f);
    engine.LoadSceneNow(0);
    // The mesh built after the notice is kept again, so the notice does not switch keeping off.
    EXPECT_TRUE(nav->LastBuildReused());
}

TEST_F(NavMeshTest, NoStaticGeometryMeansNoMeshAndFailingQueries) {
    auto sink = std::make_shared<MemorySink>();
    Log::SetEnabled(true);
    Log::AddSink(sink);
    // The last argument makes the crate non-static, so the build finds nothing to work with.
    Load([] { AddBox("Crate", Vector3(0, 0, 0), Vector3(1, 1, 1), false); });
    // The log is shared by the whole process, so the sink and the enabled flag are put back before
    // the checks.
    Log::RemoveSink(sink);
    Log::SetEnabled(false);

    EXPECT_EQ(nav->Data(), nullptr);
    EXPECT_NE(nav->LastError().find("no static geometry"), std::string::npos);
    // Load names its first scene NavTest, so the message says which scene has no mesh.
    EXPECT_TRUE(sink->Contains("NavTest"));
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0), 10.0f, hit));
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0), Vector3(1, 0, 0), path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshTest, SettingsOutOfRangeAreNamed) {
    nav->settings.cellSize = 0.0f;
    Load(FloorAndWall);
    EXPECT_EQ(nav->Data(), nullptr);
    EXPECT_NE(nav->LastError().find("cellSize"), std::string::npos) << nav->LastError();

    // Starts again from the defaults; with cellSize still at 0 the error could name that setting
    // instead.
    nav->settings = NavMeshBuildSettings{};
    nav->settings.agentMaxSlope = 90.0f;
    EXPECT_FALSE(nav->BuildFromScene(SceneManager::GetActiveScene()));
    EXPECT_NE(nav->LastError().find("agentMaxSlope"), std::string::npos) << nav->LastError();
}

TEST_F(NavMeshTest, RotatedAndScaledBoxesBlockWhereTheyStand) {
    // The wall turned 90 degrees about Y and stretched: it now runs along Z, x in [-0.2, 0.2], z in [-4, 4].
    Load([] {
        Floor();
        // 4 m times the scale of 2 gives 8 m along the box's own X, which the turn lays along Z.
        GameObject* wall = AddBox("Wall", Vector3(0, 1, 0), Vector3(4, 2, 0.4f));
        wall->transform().SetRotation(math::Euler(0, 90, 0));
        wall->transform().SetLocalScale(Vector3(2, 1, 1));
    });
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-3, 0, 0), Vector3(3, 0, 0), path));
    // Needs both the turn and the scale: turned but not stretched, the wall would end at z = 2 and
    // the way round would be only about 2 * hypot(3, 2.3) = 7.6 m.
    EXPECT_GT(path.Length(), 10.0f);
    // Past its end the way is straight.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-3, 0, -5), Vector3(3, 0, -5), path));
    EXPECT_NEAR(path.Length(), 6.0f, 0.05f);
}

}  // namespace
