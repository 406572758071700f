/*
 * Checks that a simulation repeats exactly and that a scene load leaves nothing behind in the
 * physics world. The first test plays one scripted pile-up twice, each time in an engine of its
 * own, and compares the final positions as raw bytes. The second loads two scenes in turn into one
 * engine and reads the world's counters, then casts a ray to see what is still there.
 */
#include <cstring>

#include "PhysicsFixture.h"

namespace physics_test {

namespace {

// A pile of props dropped onto a counter and pushed by a walking character; returns where they end.
std::vector<Vector3> RunPile() {
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 20));
    std::vector<GameObject*> props;
    for (int i = 0; i < 12; ++i) {
        GameObject* p = GameObject::Create("Prop");
        // Each prop starts 0.6 m above the last, more than a turned 0.4 m box and a 0.2 m sphere
        // need, so none overlap at the start.
        p->transform().SetPosition(Vector3(0.1f * static_cast<float>(i % 3), 0.5f + 0.6f * static_cast<float>(i), 0));
        p->transform().SetRotation(math::Euler(0, 17.0f * static_cast<float>(i), 5));
        if (i % 2)
            p->AddComponent<SphereCollider>()->SetRadius(0.2f);
        else
            p->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f));
        p->AddComponent<Rigidbody>();
        props.push_back(p);
    }
    GameObject* walker = GameObject::Create("Walker");
    walker->transform().SetPosition(Vector3(-3, 0, 0));
    walker->AddComponent<Rigidbody>()->isKinematic = true;
    walker->AddComponent<CapsuleCollider>()->SetCenter(Vector3(0, 1, 0));
    // 240 frames at 1.5 m/s carry the walker 6 m, from x = -3 to 3, straight through the pile at x
    // = 0 to 0.2.
    for (int i = 0; i < 240; ++i) {
        walker->transform().Translate(Vector3(1.5f * kDt, 0, 0), Space::World);
        engine.Frame(kDt);
    }
    std::vector<Vector3> out;
    for (GameObject* p : props) out.push_back(p->transform().position());
    return out;
}

}  // namespace

TEST(PhysicsWorldTest, TheSameInputsGiveTheSameMotionBitForBit) {
    const std::vector<Vector3> a = RunPile();
    const std::vector<Vector3> b = RunPile();
    // Sizes must match first, or the byte comparison could read past the end of b.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(Vector3)), 0);
    // And the pile did move: the walker went through it.
    EXPECT_GT(std::abs(a[0].x) + std::abs(a[0].z), 0.2f);
}

TEST(PhysicsWorldTest, LoadingASceneEmptiesTheWorldOfTheOldOne) {
    Engine engine;
    PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
    engine.BuildList() = {"Kitchen", "Lawn"};
    engine.SetSceneBuilder([](Scene& scene) {
        GameObject* floor = GameObject::Create("Floor", &scene);
        floor->transform().SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(10, 1, 10));
        if (scene.name() == "Kitchen") {
            GameObject* prop = GameObject::Create("Kettle", &scene);
            prop->transform().SetPosition(Vector3(0, 1, 0));
            prop->AddComponent<BoxCollider>();
            prop->AddComponent<Rigidbody>();
            prop->AddComponent<Recorder>();  // pairs are kept only where someone listens
        }
    });
    engine.LoadSceneNow(0);
    for (int i = 0; i < 60; ++i) engine.Frame(kDt);
    EXPECT_EQ(world->ColliderCount(), 2);
    EXPECT_EQ(world->BodyCount(), 1);
    EXPECT_EQ(world->TouchingPairCount(), 1);
    engine.LoadSceneNow(1);
    // Counted before any further frame, so the load itself must have removed the kettle, its body
    // and its pair.
    EXPECT_EQ(world->ColliderCount(), 1);
    EXPECT_EQ(world->BodyCount(), 0);
    EXPECT_EQ(world->TouchingPairCount(), 0);
    engine.Frame(kDt);
    RaycastHit hit;
    // The floor's top is at y = 0, 5 m down the ray; a kettle left above it would be hit first.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), 10, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject->name, "Floor");
}

}  // namespace physics_test
