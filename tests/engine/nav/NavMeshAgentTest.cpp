/*
 * Walks a NavMeshAgent over small scenes and checks its path, speed, remaining distance and final
 * position. Each test loads a scene, spawns an agent, sends it somewhere and steps the engine,
 * reading the agent between frames. One test uses a helper component instead, because it must see
 * the agent's state within a frame. A request is answered in two steps: SetDestination accepts the
 * target at once, and the path follows on a later frame. Until then the remaining distance is 0,
 * so code that waits for an arrival has to ask for hasPath too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestScene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace navtest;

namespace {

class NavMeshAgentTest : public NavFixture {
protected:
    NavMeshAgent* Spawn(const Vector3& at) {
        GameObject* go = GameObject::Create("Walker");
        // Set before the agent is added, so it starts on the mesh at this point.
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // The wall seen from above, 8 m long and 0.4 m thick; height is ignored.
    static bool InsideWall(const Vector3& p) { return std::abs(p.x) < 4.0f && std::abs(p.z) < 0.2f; }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    Load(FloorAndWall);
    NavMeshAgent* agent = Spawn(Vector3(0, 0, -3));
    agent->stoppingDistance = 0.5f;
    const Vector3 target(0, 0, 3);
    ASSERT_TRUE(agent->SetDestination(target));

    // Rounding the wall's end at x = 4 takes about 5 m from (0, -3) to (4, 0) and 5 m back to (0,
    // 3). Less the 0.5 m stopping distance that is 9.5 m, hence the bound of 9.
    float walked = 0.0f;
    float fastest = 0.0f;
    Vector3 last = agent->transform().position();
    for (int i = 0; i < 10 * 60; ++i) {
        engine.Frame(kFrame);
        const Vector3 p = agent->transform().position();
        // Checked on every frame, since a short cut through the wall would not show in the end
        // position.
        ASSERT_FALSE(InsideWall(p)) << "frame " << i << " at " << p.x << ", " << p.z;
        walked += glm::distance(p, last);
        last = p;
        // The peak must match speed closely, which rules out both never reaching it and
        // overshooting.
        fastest = std::max(fastest, glm::length(agent->velocity()));
    }
    const Vector3 end = agent->transform().position();
    EXPECT_LE(Flat(end, target), 0.5f + 0.02f);
    EXPECT_GT(Flat(end, target), 0.3f) << "it should stop at its stopping distance, not at the point";
    EXPECT_GT(walked, 9.0f) << "the straight line is only 6 m";
    EXPECT_NEAR(end.y, 0.0f, 0.03f);
    EXPECT_NEAR(fastest, agent->speed, 0.05f);
    EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
    // It faces the way it was going: roughly towards +Z and inwards after rounding the wall's end.
    EXPECT_GT(agent->transform().forward().z, 0.3f);
}

// Asks for a destination from its own Update, before the agent's Update runs in the same frame,
// and notes what the agent reports afterwards in that frame.
class Asker : public Component {
public:
    NavMeshAgent* agent = nullptr;
    Vector3 target{0.0f};
    // Compared for equality, so the request is made on one frame only.
    uint64_t askOn = 0;
    struct Note {
        uint64_t frame;
        bool pending;
        bool hasPath;
        float remaining;
    };
    std::vector<Note> notes;
    void Update() override {
        if (Time::frameCount() == askOn) agent->SetDestination(target);
    }
    // Runs after the Update of all components, so the note shows what the agent made of the
    // request in that same frame.
    void LateUpdate() override {
        notes.push_back({Time::frameCount(), agent->pathPending(), agent->hasPath(), agent->remainingDistance()});
    }
};

TEST_F(NavMeshAgentTest, PathIsPendingUntilTheNextFrameThenRemainingDistanceFollowsThePath) {
    Load(FloorAndWall);
    GameObject* go = GameObject::Create("Walker");
    go->transform().SetPosition(Vector3(0, 0, -3));
    // Added before the agent so that its Update comes first.
    auto* asker = go->AddComponent<Asker>();
    auto* agent = go->AddComponent<NavMeshAgent>();
    asker->agent = agent;
    asker->target = Vector3(0, 0, 3);
    // The frames run below are counted from here: notes[0] is one frame on, notes[1] the frame of
    // the request and notes[2] the one after.
    asker->askOn = Time::frameCount() + 2;
    // Worked out from the same start and target, as a measure for what the agent reports.
    NavMeshPath expected;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, -3), asker->target, expected));

    Frames(4);
    ASSERT_EQ(asker->notes.size(), 4u);
    EXPECT_FALSE(asker->notes[0].pending);
    EXPECT_FALSE(asker->notes[0].hasPath);
    EXPECT_EQ(asker->notes[0].remaining, 0.0f);
    // The frame it asked: pending, no path yet, nothing left to walk as far as anyone knows.
    EXPECT_TRUE(asker->notes[1].pending);
    EXPECT_FALSE(asker->notes[1].hasPath);
    EXPECT_EQ(asker->notes[1].remaining, 0.0f);
    // The next frame: the path exists and the agent has taken its first step along it.
    EXPECT_FALSE(asker->notes[2].pending);
    EXPECT_TRUE(asker->notes[2].hasPath);
    // The tolerance leaves room for the first step, already taken by then.
    EXPECT_NEAR(asker->notes[2].remaining, expected.Length(), 0.1f);
    EXPECT_LT(asker->notes[3].remaining, asker->notes[2].remaining);
    EXPECT_NEAR(agent->destination().z, 3.0f, 0.05f);

    // Remaining distance shrinks as it walks and ends at 0 without a stopping distance.
    float previous = agent->remainingDistance();
    bool shrinking = true;
    for (int i = 0; i < 8 * 60; ++i) {
        engine.Frame(kFrame);
        // The small slack absorbs rounding; a real increase on any frame turns the flag false for
        // good.
        shrinking = shrinking && agent->remainingDistance() <= previous + 1e-3f;
        previous = agent->remainingDistance();
    }
    EXPECT_TRUE(shrinking);
    EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-3f);
    EXPECT_LT(Flat(agent->transform().position(), asker->target), 0.02f);
}

TEST_F(NavMeshAgentTest, StoppedItHaltsWhereItStandsAndResumedItWalksOn) {
    Load(FloorAndWall);
    NavMeshAgent* agent = Spawn(Vector3(0, 0, -3));
    agent->SetDestination(Vector3(0, 0, 3));
    Frames(60);
    const Vector3 halted = agent->transform().position();
    const float left = agent->remainingDistance();
    // Makes sure it is stopped in mid-walk, so that the later checks cannot pass just because it
    // had arrived.
    ASSERT_GT(left, 3.0f);

    agent->isStopped = true;
    Frames(60);
    EXPECT_LT(glm::distance(agent->transform().position(), halted), 0.07f) << "at most one step after the call";
    const Vector3 still = agent->transform().position();
    Frames(60);
    EXPECT_EQ(agent->transform().position(), still);
    EXPECT_EQ(glm::length(agent->velocity()), 0.0f);
    // Stopping keeps the path, which is why clearing isStopped is enough to send it on.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), left, 0.07f);

    agent->isStopped = false;
    EXPECT_TRUE(RunUntil([&] { return agent->remainingDistance() < 1e-3f; }, 8.0f));
    EXPECT_LT(Flat(agent->transform().position(), Vector3(0, 0, 3)), 0.02f);
}

TEST_F(NavMeshAgentTest, FrozenTimeHoldsItStill) {
    Load(FloorAndWall);
    NavMeshAgent* agent = Spawn(Vector3(0, 0, -3));
    agent->SetDestination(Vector3(0, 0, 3));
    Frames(30);
    const Vector3 at = agent->transform().position();
    // The destination stays set, so with time running again it must move off without a new
    // request.
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(agent->transform().position(), at);
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_GT(glm::distance(agent->transform().position(), at), 0.3f);
}

struct Unreachable {
    const char* name;
    void (*scene)();
    Vector3 start;
    Vector3 target;
    // Compared both with where the agent ends up and with the destination it reports, so
    // destination() must give the reachable point, not the one asked for.
    Vector3 expectedEnd;
    float tolerance;
    NavMeshPathStatus status;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the fixture's.
class NavMeshAgentUnreachableTest : public NavMeshAgentTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(NavMeshAgentUnreachableTest, GoesToTheNearestReachablePoint) {
    const Unreachable c = GetParam();
    Load(c.scene);
    NavMeshAgent* agent = Spawn(c.start);
    ASSERT_TRUE(agent->SetDestination(c.target));
    // Without hasPath this would be true at once, as the remaining distance is 0 before the path
    // exists.
    EXPECT_TRUE(RunUntil([&] { return agent->hasPath() && agent->remainingDistance() < 1e-3f; }, 10.0f));
    EXPECT_EQ(agent->pathStatus(), c.status);
    EXPECT_LT(Flat(agent->transform().position(), c.expectedEnd), c.tolerance);
    EXPECT_LT(Flat(agent->destination(), c.expectedEnd), c.tolerance);
}

// The status tells two cases apart. A target off the mesh is moved to the nearest point on it, and
// a path that gets there is complete. The island has mesh of its own, so the target stays there
// and the path towards it is partial. In the wall case z = 0.1 lies nearer the far side, so the
// agent has to go round to z = 0.5.
INSTANTIATE_TEST_SUITE_P(Targets, NavMeshAgentUnreachableTest,
                         ::testing::Values(
                             // Across a gap: the edge of the floor it is on, eroded by the agent radius.
                             Unreachable{"OnAnIsland", FloorAndIsland, Vector3(0, 0, 0), Vector3(14, 0, 0),
                                         Vector3(9.7f, 0, 0), 0.15f, NavMeshPathStatus::PathPartial},
                             // Inside the wall: beside it, on the side nearest to the point.
                             Unreachable{"InsideTheWall", FloorAndWall, Vector3(0, 0, -3), Vector3(1, 1, 0.1f),
                                         Vector3(1, 0, 0.5f), 0.15f, NavMeshPathStatus::PathComplete},
                             // Far off the floor: the floor's nearest corner.
                             Unreachable{"OffTheFloor", FloorAndWall, Vector3(0, 0, -3), Vector3(30, 0, -30),
                                         Vector3(9.7f, 0, -9.7f), 0.2f, NavMeshPathStatus::PathComplete}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, MovedByHandItCarriesOnFromThereToTheSameDestination) {
    Load(FloorAndWall);
    NavMeshAgent* agent = Spawn(Vector3(0, 0, -3));
    agent->SetDestination(Vector3(6, 0, 3));
    Frames(30);
    // Put it across the wall, on the destination's side.
    agent->transform().SetPosition(Vector3(0, 0, 2));
    // The agent finds out about the move during this frame.
    engine.Frame(kFrame);
    // From the new spot the straight line is about 6.08 m; a distance still measured from the old
    // side of the wall would be longer.
    EXPECT_LT(agent->remainingDistance(), glm::distance(Vector3(0, 0, 2), Vector3(6, 0, 3)) + 0.1f);
    EXPECT_TRUE(RunUntil([&] { return agent->remainingDistance() < 1e-3f; }, 5.0f));
    EXPECT_LT(Flat(agent->transform().position(), Vector3(6, 0, 3)), 0.02f);
}

TEST_F(NavMeshAgentTest, WarpPlacesItOnTheMeshAndDropsThePath) {
    Load(FloorAndWall);
    NavMeshAgent* agent = Spawn(Vector3(0, 0, -3));
    agent->SetDestination(Vector3(0, 0, 3));
    Frames(10);
    ASSERT_TRUE(agent->hasPath());
    ASSERT_TRUE(agent->Warp(Vector3(5, 0.5f, 5)));
    // Read before another frame runs: Warp itself must drop the path and the remaining distance.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_NEAR(agent->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.1f);
    // A leftover destination would pull it away from here.
    Frames(30);
    EXPECT_NEAR(agent->transform().position().x, 5.0f, 1e-3f);
    EXPECT_FALSE(agent->Warp(Vector3(50, 0, 50))) << "nowhere near the mesh";
}

TEST_F(NavMeshAgentTest, WithoutAMeshItCannotBeSent) {
    // The empty scene function leaves nothing to build a mesh from.
    Load([] {});
    NavMeshAgent* agent = Spawn(Vector3(0, 0, 0));
    EXPECT_FALSE(agent->SetDestination(Vector3(1, 0, 0)));
    // The refused request must leave nothing waiting, or the agent might act on it later.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_FALSE(agent->isOnNavMesh());
    Frames(10);
    EXPECT_EQ(agent->transform().position(), Vector3(0.0f));
}

}  // namespace
