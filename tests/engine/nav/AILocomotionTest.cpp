/*
 * Walks characters across a small scene and checks when AILocomotion reports an arrival, halts,
 * resumes or follows a moving target. Each test loads a scene, gives the component a target and
 * runs frames until an arrival is counted or time runs out. The fixture attaches a counting
 * listener to the characters made by SpawnHider; a character built any other way needs its own.
 * Extra frames after an event show that nothing further happens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "NavTestScene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;
using namespace navtest;

namespace {

class AILocomotionTest : public NavFixture {
protected:
    AILocomotion* SpawnHider(const Vector3& at) {
        GameObject* go = GameObject::Create("Hider");
        // Placed before the component is added, so the agent it brings starts out at this spot.
        go->transform().SetPosition(at);
        auto* ai = go->AddComponent<AILocomotion>();
        ai->onArrived.AddListener([this] { ++arrivals; });
        return ai;
    }
    // Returns a transform rather than a point, so a test can move the target after handing it
    // over.
    static Transform* Waypoint(const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        return &go->transform();
    }
    int arrivals = 0;
};

TEST_F(AILocomotionTest, ArrivalFiresOncePerTarget) {
    Load(FloorAndWall);
    AILocomotion* ai = SpawnHider(Vector3(0, 0, -3));
    ASSERT_NE(ai->agent(), nullptr) << "the controller brings its own agent";
    ai->agent()->stoppingDistance = 0.3f;
    ai->SetTarget(Waypoint("Behind", Vector3(0, 0, 3)));

    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10.0f));
    EXPECT_LE(Flat(ai->transform().position(), Vector3(0, 0, 3)), 0.3f + 0.01f);
    // Standing on the target for many frames must not count as arriving again.
    Frames(120);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(ai->hasArrived());

    // A new target arms the arrival once more, this time given as a fixed point.
    ai->SetTarget(Vector3(-6, 0, 6));
    ASSERT_TRUE(RunUntil([&] { return arrivals > 1; }, 10.0f));
    Frames(120);
    EXPECT_EQ(arrivals, 2);
    EXPECT_LE(Flat(ai->transform().position(), Vector3(-6, 0, 6)), 0.31f);
}

TEST_F(AILocomotionTest, AHiderBuiltWithTheSceneWalksOnTheSceneMesh) {
    AILocomotion* ai = nullptr;
    // The character is made inside the scene function, together with the floor, while the other
    // tests add theirs once Load has returned.
    Load([&] {
        FloorAndWall();
        GameObject* go = GameObject::Create("Hider");
        go->transform().SetPosition(Vector3(0, 0, -3));
        ai = go->AddComponent<AILocomotion>();
    });
    ASSERT_NE(ai->agent(), nullptr);
    int arrived = 0;
    ai->onArrived.AddListener([&] { ++arrived; });
    ai->SetTarget(Vector3(0, 0, 3));
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 10.0f));
    EXPECT_LT(Flat(ai->transform().position(), Vector3(0, 0, 3)), 0.02f);
}

// The listener sets the next target from inside the arrival call itself, so the component must
// accept a new target while it is still reporting the old one.
TEST_F(AILocomotionTest, AnArrivalListenerCanSendItOnAlongAChain) {
    Load(FloorAndWall);
    AILocomotion* ai = SpawnHider(Vector3(0, 0, -3));
    std::vector<Transform*> chain = {Waypoint("W1", Vector3(5, 0, -3)), Waypoint("W2", Vector3(5, 0, 3)),
                                     Waypoint("Hide", Vector3(-2, 0, 3))};
    size_t next = 0;
    std::vector<Vector3> reached;
    ai->onArrived.AddListener([&] {
        reached.push_back(ai->transform().position());
        // next goes 1, 2, 3: the first two arrivals send it on, and the third equals the chain's
        // size and clears the target.
        if (++next < chain.size())
            ai->SetTarget(chain[next]);
        else
            ai->ClearTarget();
    });
    ai->SetTarget(chain[0]);
    ASSERT_TRUE(RunUntil([&] { return !ai->hasTarget(); }, 20.0f));
    // Time for a stray fourth arrival to show.
    Frames(60);
    ASSERT_EQ(reached.size(), 3u);
    for (size_t i = 0; i < chain.size(); ++i) EXPECT_LT(Flat(reached[i], chain[i]->position()), 0.02f);
    EXPECT_EQ(arrivals, 3);
    EXPECT_EQ(ai->AnimationSpeed(), 0.0f);
}

TEST_F(AILocomotionTest, StopHaltsWhereItStandsAndResumeWalksOnToTheSameTarget) {
    Load(FloorAndWall);
    AILocomotion* ai = SpawnHider(Vector3(0, 0, -3));
    ai->SetTarget(Vector3(0, 0, 3));
    Frames(60);
    ai->Stop();
    // One frame lets the stop take effect; from then on the position must be exactly equal.
    engine.Frame(kFrame);
    const Vector3 halted = ai->transform().position();
    Frames(300);
    EXPECT_EQ(ai->transform().position(), halted);
    EXPECT_EQ(ai->AnimationSpeed(), 0.0f);
    EXPECT_EQ(arrivals, 0);

    // No target is set again, so the old one must have outlived the stop.
    ai->Resume();
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 10.0f));
    EXPECT_LT(Flat(ai->transform().position(), Vector3(0, 0, 3)), 0.02f);
}

TEST_F(AILocomotionTest, ClearTargetStandsItStillWithoutAnArrival) {
    Load(FloorAndWall);
    AILocomotion* ai = SpawnHider(Vector3(0, 0, -3));
    ai->SetTarget(Vector3(0, 0, 3));
    Frames(60);
    ai->ClearTarget();
    // The position is noted after two frames, once the character has come to rest.
    Frames(2);
    const Vector3 at = ai->transform().position();
    Frames(300);
    EXPECT_EQ(ai->transform().position(), at);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(ai->hasTarget());
}

TEST_F(AILocomotionTest, AFollowedTargetIsTrackedWhenItMoves) {
    Load(FloorAndWall);
    AILocomotion* ai = SpawnHider(Vector3(-6, 0, -6));
    Transform* mark = Waypoint("Mark", Vector3(6, 0, -6));
    ai->SetTarget(mark);
    Frames(60);
    // Moved while the character is on its way, so arriving here proves that the transform is read
    // again after SetTarget.
    mark->SetPosition(Vector3(-6, 0, 6));
    ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 15.0f));
    EXPECT_LT(Flat(ai->transform().position(), Vector3(-6, 0, 6)), 0.02f);
}

TEST_F(AILocomotionTest, TheAnimatorGetsTheWalkingSpeed) {
    Load(FloorAndWall);
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters.push_back({"Speed", AnimatorParameterType::Float, 0.0f});
    GameObject* go = GameObject::Create("Hider");
    go->transform().SetPosition(Vector3(0, 0, -3));
    auto* anim = go->AddComponent<Animator>();
    // The controller with its Speed parameter is in place before AILocomotion is added, so there
    // is something to write the speed to.
    anim->controller = controller;
    auto* ai = go->AddComponent<AILocomotion>();
    ai->SetTarget(Vector3(0, 0, 3));
    Frames(60);
    EXPECT_NEAR(anim->GetFloat("Speed"), ai->agent()->speed, 0.05f);
    // Exactly equal, because the animator should receive the very figure that AnimationSpeed
    // reports.
    EXPECT_EQ(anim->GetFloat("Speed"), ai->AnimationSpeed());
    ai->Stop();
    Frames(2);
    EXPECT_EQ(anim->GetFloat("Speed"), 0.0f);
}

}  // namespace
