/*
 * Steps rigid bodies through the engine and compares their motion with results worked out by hand,
 * with tolerances for the 1/60 s step. The tests cover forces, constraints, kinematic movement,
 * teleports, compound bodies, sleeping and waking, and engines that get their PhysicsWorld late or
 * not at all. A typical test builds a scene, lets it settle, applies a force or moves a transform,
 * then steps frames and reads the result. Changes made between frames, such as forces and
 * MovePosition targets, show their effect only once a frame has run.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, ImpulseUpRisesFallsBackAndComesToRestOnTheFloor) {
    Floor();
    GameObject* prop = Box("Teapot", Vector3(0, 0.25f, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(prop);
    Seconds(0.5f);
    ASSERT_NEAR(prop->transform().position().y, 0.25f, 0.02f);

    // On the default mass of 1 kg an impulse of 10 gives 10 m/s.
    rb->AddForce(Vector3(0, 10, 0), ForceMode::Impulse);
    float top = 0.0f;
    int framesToTop = 0;
    // 180 frames are 3 s. The flight up and down takes about 2.04 s, so the prop is back on the
    // floor when the loop ends.
    for (int i = 0; i < 180; ++i) {
        engine.Frame(kDt);
        const float y = prop->transform().position().y;
        if (y > top) {
            top = y;
            framesToTop = i + 1;
        }
    }
    // v = 10 m/s against 9.81 m/s^2: about 5.1 m higher after about 1.02 s.
    EXPECT_NEAR(top, 0.25f + 100.0f / (2 * 9.81f), 0.2f);
    // 10 / 9.81 is 1.019 s, or about 61 frames at 60 per second.
    EXPECT_NEAR(framesToTop, 61, 3);
    EXPECT_NEAR(prop->transform().position().y, 0.25f, 0.03f);

    Seconds(4.0f);
    EXPECT_NEAR(prop->transform().position().y, 0.25f, 0.02f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(prop->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(prop->transform().position().z, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    // Without gravity nothing but the force under test acts on the bodies, which hang in the air
    // at y = 5.
    GravityGuard weightless(Vector3(0.0f));
    struct Case {
        ForceMode mode;
        float expected;  // x velocity after one step for 4 units on a 2 kg body
    } cases[] = {
        {ForceMode::Force, 4.0f / 2.0f * kDt},
        {ForceMode::Acceleration, 4.0f * kDt},
        {ForceMode::Impulse, 4.0f / 2.0f},
        {ForceMode::VelocityChange, 4.0f},
    };
    float x = 0.0f;
    // In table order the expected speeds are about 0.033, 0.067, 2 and 4 m/s. The first two modes
    // are spread over the step, and only Force and Impulse divide by the mass.
    for (const Case& c : cases) {
        GameObject* go = Box("Ball", Vector3(x += 2.0f, 5, 0), Vector3(0.2f));
        Rigidbody* rb = Dynamic(go, 2.0f);
        rb->AddForce(Vector3(4, 0, 0), c.mode);
        engine.Frame(kDt);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // If a force were kept after its step, the Force case would read 0.067 here instead of
        // 0.033.
        engine.Frame(kDt);  // forces last one step, impulses are not repeated
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        Object::Destroy(go);
    }
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheirAxes) {
    Floor();
    GameObject* go = Box("Pan", Vector3(0, 0.1f, 0), Vector3(0.4f, 0.2f, 0.4f));
    Rigidbody* rb = Dynamic(go);
    rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    const Quaternion start = go->transform().rotation();
    // The shove is equal along x and z, so the frozen axis can be told from the free one: x has to
    // stay at 0 while z moves on.
    rb->AddForce(Vector3(5, 0, 5), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(0, 20, 20), ForceMode::VelocityChange);
    Seconds(0.5f);
    EXPECT_NEAR(go->transform().position().x, 0.0f, 1e-4f);
    EXPECT_GT(go->transform().position().z, 0.5f);
    EXPECT_LT(math::Angle(start, go->transform().rotation()), 0.01f);

    // FreezeAll holds it in the air, gravity or not.
    GameObject* held = Box("Held", Vector3(3, 2, 0), Vector3(0.3f));
    Dynamic(held)->constraints = RigidbodyConstraints::FreezeAll;
    // Falling freely for half a second would lower it by about 1.2 m, far outside the tolerance.
    Seconds(0.5f);
    EXPECT_NEAR(held->transform().position().y, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, UseGravityOffFloatsAndMassScalesImpulses) {
    GameObject* light = Box("Light", Vector3(0, 3, 0), Vector3(0.3f));
    GameObject* heavy = Box("Heavy", Vector3(2, 3, 0), Vector3(0.3f));
    Rigidbody* a = Dynamic(light, 1.0f);
    Rigidbody* b = Dynamic(heavy, 4.0f);
    a->useGravity = false;
    b->useGravity = false;
    // Equal impulses of 2 give 2 m/s at 1 kg and 0.5 m/s at 4 kg. In the second that follows the
    // light box covers 2 m.
    a->AddForce(Vector3(0, 0, 2), ForceMode::Impulse);
    b->AddForce(Vector3(0, 0, 2), ForceMode::Impulse);
    Seconds(1.0f);
    EXPECT_NEAR(light->transform().position().y, 3.0f, 1e-3f);
    EXPECT_NEAR(a->velocity().z, 2.0f, 1e-3f);
    EXPECT_NEAR(b->velocity().z, 0.5f, 1e-3f);
    EXPECT_NEAR(light->transform().position().z, 2.0f, 0.05f);

    // Switching gravity back on lets it fall.
    a->useGravity = true;
    // Half a second of falling takes about 1.2 m off the height of 3, which leaves it near 1.8.
    Seconds(0.5f);
    EXPECT_LT(light->transform().position().y, 2.0f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    GameObject* pusher = Box("Pusher", Vector3(-2, 0.5f, 0), Vector3(1));
    Kinematic(pusher);
    GameObject* crate = Box("Crate", Vector3(0, 0.25f, 0), Vector3(0.5f));
    Dynamic(crate);
    Seconds(0.5f);
    // 90 frames at 2 m/s cover 3 m, from x = -2 to x = 1. The pusher moves a small step each
    // frame, so it meets the crate with a speed instead of appearing inside it.
    for (int i = 0; i < 90; ++i) {
        pusher->transform().Translate(Vector3(2.0f * kDt, 0, 0), Space::World);
        engine.Frame(kDt);
    }
    EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f);
    // Pushed ahead of the moving block, never inside it.
    EXPECT_GT(crate->transform().position().x, 1.0f + 0.5f + 0.25f - 0.05f);
}

TEST_F(RigidbodyTest, MovePositionOnAKinematicBodyLandsAfterTheStepWithAVelocity) {
    GameObject* go = Box("Lift", Vector3(0, 0, 0), Vector3(1));
    Rigidbody* rb = Kinematic(go);
    engine.Frame(kDt);
    // Only sets a target. The transform keeps its old pose until the next frame carries the body
    // there.
    rb->MovePosition(Vector3(0, 0.1f, 0));
    rb->MoveRotation(math::Euler(0, 90, 0));
    EXPECT_NEAR(go->transform().position().y, 0.0f, 1e-6f);  // not before the step
    engine.Frame(kDt);
    EXPECT_NEAR(go->transform().position().y, 0.1f, 1e-5f);
    EXPECT_LT(math::Angle(go->transform().rotation(), math::Euler(0, 90, 0)), 0.01f);
    // The velocity is worked out from the move: 0.1 m in 1/60 s is 6 m/s. The next frame has no
    // new target, so it must fall back to zero and not push things for ever.
    EXPECT_NEAR(rb->velocity().y, 0.1f * 60.0f, 0.01f);
    engine.Frame(kDt);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    Floor();
    GameObject* go = Box("Cake", Vector3(0, 0.25f, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(go);
    Seconds(3.0f);
    ASSERT_TRUE(rb->IsSleeping());
    // Writing the transform of a sleeping dynamic body has to do two things: take the body to the
    // new place and wake it. Still asleep, it would hang at y = 2.
    go->transform().SetPosition(Vector3(4, 2, 0));
    engine.Frame(kDt);
    EXPECT_NEAR(go->transform().position().x, 4.0f, 1e-4f);
    EXPECT_FALSE(rb->IsSleeping());
    // The drop of 1.75 m takes about 0.6 s, which leaves the rest of the time to settle.
    Seconds(1.5f);
    EXPECT_NEAR(go->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(go->transform().position().x, 4.0f, 0.02f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersAndSeveralCollidersMakeOneBody) {
    Floor();
    // A dumbbell: two boxes under one Rigidbody, pivot at one end.
    GameObject* root = GameObject::Create("Dumbbell");
    root->transform().SetPosition(Vector3(0, 1, 0));
    Rigidbody* rb = Dynamic(root);
    // Box takes world positions, so the two ends lie at x = 0 and x = 2 with the pivot at x = 0.
    // Equal boxes put the centre of mass halfway, at x = 1, and not at the pivot.
    Box("A", Vector3(0, 1, 0), Vector3(0.4f), root);
    Box("B", Vector3(2, 1, 0), Vector3(0.4f), root);
    // The colliders were added after the Rigidbody; this frame lets the body take them in before
    // its centre of mass is read.
    engine.Frame(kDt);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-3f);
    Seconds(2.0f);
    // Both ends land; the pair stays rigid.
    EXPECT_NEAR(root->transform().Find("A")->position().y, 0.2f, 0.03f);
    EXPECT_NEAR(root->transform().Find("B")->position().y, 0.2f, 0.03f);
    EXPECT_NEAR(glm::distance(root->transform().Find("A")->position(), root->transform().Find("B")->position()), 2.0f,
                1e-3f);
}

TEST_F(RigidbodyTest, DisabledRigidbodyLeavesItsCollidersAsScenery) {
    GameObject* go = Box("Shelf", Vector3(0, 2, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(go);
    engine.Frame(kDt);
    rb->SetEnabled(false);
    Seconds(0.5f);
    EXPECT_NEAR(go->transform().position().y, 2.0f - 9.81f / 3600.0f, 1e-3f);  // one step of falling, then still
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), 10, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, go);
    // The collider stays in the world and can still be hit, but the hit no longer names a body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    rb->SetEnabled(true);
    Seconds(0.5f);
    EXPECT_LT(go->transform().position().y, 1.0f);
}

// Uses a bare Engine instead of the fixture, because the fixture adds a PhysicsWorld.
TEST(RigidbodyWithoutWorld, ComponentsAreHarmlessWithoutAPhysicsWorld) {
    Engine engine;
    GameObject* go = GameObject::Create("Lonely");
    go->AddComponent<BoxCollider>();
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->AddForce(Vector3(0, 10, 0), ForceMode::Impulse);
    rb->SetVelocity(Vector3(1, 0, 0));
    engine.Frame(kDt);
    EXPECT_EQ(go->transform().position(), Vector3(0.0f));
    // The velocity reads back just as it was set, while the transform has not moved: with no world
    // nothing adds gravity or integrates the motion.
    EXPECT_EQ(rb->velocity(), Vector3(1, 0, 0));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0)));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.0f), 1.0f).empty());
}

TEST(RigidbodyLateWorld, AWorldAddedAfterTheObjectsTakesThemIn) {
    Engine engine;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(10, 1, 10));
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition(Vector3(0, 2, 0));
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    // The world is added last on purpose of the test's order: both colliders must be counted at
    // once, before a frame has run.
    PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
    EXPECT_EQ(world->ColliderCount(), 2);
    // Two seconds are plenty for the 1.5 m drop, which takes about 0.55 s. The box then rests with
    // its centre half a metre above the floor.
    for (int i = 0; i < 120; ++i) engine.Frame(kDt);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, FastSmallPropsDoNotPassThroughThinWalls) {
    GravityGuard weightless(Vector3(0.0f));
    // Centre 5.025 and thickness 0.05 put the front face at exactly z = 5, the limit checked
    // below.
    Box("Wall", Vector3(0, 0, 5.025f), Vector3(4, 4, 0.05f))->isStatic = true;
    struct Case {
        const char* what;
        bool sphere;
        float speed;  // one step covers speed / 60
    } cases[] = {{"ball at 60 m/s", true, 60}, {"box at 40 m/s", false, 40}, {"ball at 200 m/s", true, 200}};
    // The props fly at x = -1.5, 0 and 1.5, all within the wall's half width of 2, and so do not
    // meet each other.
    float x = -1.5f;
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.what);
        go->transform().SetPosition(Vector3(x, 0, 0));
        x += 1.5f;
        if (c.sphere)
            go->AddComponent<SphereCollider>()->SetRadius(0.05f);
        else
            go->AddComponent<BoxCollider>()->SetSize(Vector3(0.1f));
        Rigidbody* rb = Dynamic(go);
        // At 60 m/s a step covers 1 m and at 200 m/s about 3.3 m, many times the wall's 0.05 m.
        // Checking only the poses at the end of each step would miss the wall.
        rb->SetVelocity(Vector3(0, 0, c.speed));
        // In half a second even the slowest prop would travel 20 m, so each has had time to reach
        // the wall at 5 m.
        Frames(30);
        EXPECT_LT(go->transform().position().z, 5.0f) << c.what;
    }
}


// A character walking past a resting prop without touching it leaves it asleep; walking into it
// wakes it and pushes it.
TEST_F(RigidbodyTest, ACharacterWakesOnlyThePropsItTouches) {
    Floor();
    GameObject* near = Box("Near", Vector3(0, 0.25f, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(near);
    GameObject* hider = Character("Hider", Vector3(-3, 0, 0.62f), "Player");
    Seconds(3.0f);
    ASSERT_TRUE(rb->IsSleeping());
    // Past it with a 7 cm gap: boxes overlap, shapes do not.
    for (int i = 0; i < 120; ++i) {
        hider->transform().Translate(Vector3(3.0f * kDt, 0, 0), Space::World);
        engine.Frame(kDt);
        // Checked in every frame, since a prop that woke in passing could be asleep again by the
        // end of the walk.
        EXPECT_TRUE(rb->IsSleeping()) << "frame " << i;
    }
    // Back along a line through it.
    hider->transform().SetPosition(Vector3(3, 0, 0.3f));
    // At z = 0.3 the capsule covers z = 0 to 0.6 and so meets the box, which reaches 0.25. The
    // walk of 4.5 m ends at x = -1.5, with the prop pushed along in front.
    for (int i = 0; i < 90; ++i) {
        hider->transform().Translate(Vector3(-3.0f * kDt, 0, 0), Space::World);
        engine.Frame(kDt);
    }
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(near->transform().position().x, -0.5f);
}

// A prop that leaves the level (thrown over a wall, off the edge) stops falling far below it and
// rests there; moved back by the game it falls and lands as any prop.
TEST_F(RigidbodyTest, APropFallingOutOfTheWorldRestsFarBelowIt) {
    Floor();
    GameObject* ball = Box("Ball", Vector3(9.5f, 0.25f, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(ball);
    rb->AddForce(Vector3(8, 4, 0), ForceMode::Impulse);
    // Unhindered, the ball would be some 280 m down after 8 s. A height between -100 and -110
    // therefore shows that the fall was ended.
    Seconds(8.0f);
    EXPECT_TRUE(rb->IsSleeping());
    const float y = ball->transform().position().y;
    EXPECT_LT(y, -100.0f);
    EXPECT_GT(y, -110.0f);
    Seconds(1.0f);
    // Compared exactly: a body at rest must not creep at all, even after another second.
    EXPECT_EQ(ball->transform().position().y, y);

    ball->transform().SetPosition(Vector3(0, 2, 0));
    Seconds(2.0f);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
}

// A prop comes to rest and sleeps soon after (so a level's nudged props leave the solver), and a
// sleeping prop hit by a thrown one wakes, moves and settles again.
TEST_F(RigidbodyTest, ARestingPropSleepsSoonAndAThrowWakesIt) {
    Floor();
    GameObject* target = Box("Target", Vector3(0, 0.25f, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(target, 3.0f);
    rb->angularDrag = 2.0f;
    rb->AddForce(Vector3(3, 0, 0), ForceMode::Impulse);  // a shove: it slides and stops
    int stopped = -1, slept = -1;
    // Ends at the first frame found asleep, or after 4 s. If the prop never stops or never sleeps,
    // its value stays -1 and the ASSERT_GE checks catch it.
    for (int i = 0; i < 240 && slept < 0; ++i) {
        engine.Frame(kDt);
        if (stopped < 0 && glm::length(rb->velocity()) < 0.05f) stopped = i;
        if (rb->IsSleeping()) slept = i;
    }
    ASSERT_GE(stopped, 0);
    ASSERT_GE(slept, 0);
    EXPECT_GT(target->transform().position().x, 0.03f);
    EXPECT_LE(slept - stopped, 45) << "asleep within three quarters of a second of stopping";
    const Vector3 rest = target->transform().position();

    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(rest + Vector3(-3, 0, 0));
    ball->AddComponent<SphereCollider>()->SetRadius(0.15f);
    Rigidbody* thrown = Dynamic(ball, 3.0f);
    thrown->angularDrag = 2.0f;
    // 30 on 3 kg is 10 m/s forward, so the ball crosses the 3 m to the target well within the 60
    // frames below.
    thrown->AddForce(Vector3(30, 1.5f, 0), ForceMode::Impulse);
    bool woke = false;
    for (int i = 0; i < 60; ++i) {
        engine.Frame(kDt);
        // Latched, because the target may have gone back to sleep before the loop is over.
        woke = woke || !rb->IsSleeping();
    }
    EXPECT_TRUE(woke);
    EXPECT_GT(target->transform().position().x, rest.x + 0.05f);
    Seconds(5.0f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_TRUE(thrown->IsSleeping());
    EXPECT_NEAR(target->transform().position().y, 0.25f, 0.03f);
}

}  // namespace physics_test
