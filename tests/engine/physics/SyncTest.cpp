#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace physics_test {

namespace {

constexpr float kMiss = -1.0f;

// How far along +Z from (0, 0, -10) the world's ray meets something, or kMiss.
float RayDistance() {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3(0, 0, -10), Vector3(0, 0, 1), 100, Physics::AllLayers, hit)) return kMiss;
    return hit.distance;
}

GameObject* Empty(const char* name, const Vector3& pos, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalPosition(pos);
    return go;
}

BoxCollider* BoxAt(const char* name, const Vector3& pos, GameObject* parent = nullptr) {
    return Empty(name, pos, parent)->AddComponent<BoxCollider>();
}

// One kind of change the physics world must notice: `build` makes the scene with the collider off
// the ray (or where `off` says), `set` puts it where the ray meets it at `on` and back again.
struct Change {
    const char* what;
    std::function<GameObject*()> build;
    std::function<void(GameObject*, bool)> set;
    float off, on;
};

}  // namespace

// The world looks only at colliders whose transform or settings changed: each way a change can come
// must reach Bullet by the next step, again and again (not only the first time).
TEST(PhysicsSyncTest, EveryKindOfChangeReachesTheWorldAtTheNextStep) {
    const std::vector<Change> changes = {
        {"a grandparent's move carries a collider two levels down",
         [] {
             GameObject* top = Empty("Top", Vector3(3, 0, 0));
             BoxAt("Box", Vector3(0, 0, 5), Empty("Middle", Vector3(0.0f), top));
             return top;
         },
         [](GameObject* top, bool on) { top->transform().SetPosition(Vector3(on ? 0.0f : 3.0f, 0, 0)); }, kMiss,
         14.5f},
        {"a parent's scale moves and stretches its child",
         [] {
             GameObject* top = Empty("Top", Vector3(0.0f));
             BoxAt("Box", Vector3(0, 0, 5), top);
             return top;
         },
         [](GameObject* top, bool on) { top->transform().SetLocalScale(Vector3(1, 1, on ? 3.0f : 1.0f)); }, 14.5f,
         23.5f},
        {"a reparented collider takes its new parent's place",
         [] {
             Empty("Holder", Vector3(-3, 0, 0));
             return &BoxAt("Box", Vector3(3, 0, 5))->gameObject();
         },
         [](GameObject* box, bool on) {
             Transform* holder = on ? &GameObject::Find("Holder")->transform() : nullptr;
             box->transform().SetParent(holder, false);
         },
         kMiss, 14.5f},
        {"a box resized",
         [] { return &BoxAt("Box", Vector3(3, 0, 5))->gameObject(); },
         [](GameObject* go, bool on) { go->GetComponent<BoxCollider>()->SetSize(Vector3(on ? 7.0f : 1.0f, 1, 1)); },
         kMiss, 14.5f},
        {"a box's centre moved",
         [] { return &BoxAt("Box", Vector3(3, 0, 5))->gameObject(); },
         [](GameObject* go, bool on) {
             go->GetComponent<BoxCollider>()->SetCenter(Vector3(on ? -3.0f : 0.0f, 0, 0));
         },
         kMiss, 14.5f},
        {"a sphere's radius",
         [] {
             GameObject* go = Empty("Ball", Vector3(0, 0, 5));
             go->AddComponent<SphereCollider>()->SetRadius(2.0f);
             return go;
         },
         [](GameObject* go, bool on) { go->GetComponent<SphereCollider>()->SetRadius(on ? 0.5f : 2.0f); }, 13.0f,
         14.5f},
        {"a capsule's height along the ray",
         [] {
             GameObject* go = Empty("Pole", Vector3(0, 0, 5));
             auto* cap = go->AddComponent<CapsuleCollider>();
             cap->SetDirection(2);
             cap->SetRadius(0.5f);
             return go;
         },
         [](GameObject* go, bool on) { go->GetComponent<CapsuleCollider>()->SetHeight(on ? 5.0f : 2.0f); }, 14.0f,
         12.5f},
        {"a collider turned into a trigger and back",
         [] {
             BoxCollider* box = BoxAt("Box", Vector3(0, 0, 5));
             box->SetIsTrigger(true);
             return &box->gameObject();
         },
         [](GameObject* go, bool on) { go->GetComponent<BoxCollider>()->SetIsTrigger(!on); }, kMiss, 14.5f},
        {"a mesh given new vertices",
         [] {
             GameObject* go = Empty("Quad", Vector3(0, 0, 5));
             auto* mesh = go->AddComponent<MeshCollider>();
             mesh->SetVertices({{2, -1, 0}, {2, 1, 0}, {4, 1, 0}, {4, -1, 0}});
             mesh->SetIndices({0, 1, 2, 0, 2, 3});
             return go;
         },
         [](GameObject* go, bool on) {
             const float x = on ? -1.0f : 2.0f;
             go->GetComponent<MeshCollider>()->SetVertices(
                 {{x, -1, 0}, {x, 1, 0}, {x + 2, 1, 0}, {x + 2, -1, 0}});
         },
         kMiss, 15.0f},
        {"a resting prop's collider moved on its sleeping body",
         [] {
             BoxAt("Shelf", Vector3(0, -1, 5))->SetSize(Vector3(20, 1, 20));  // top at y = -0.5, below the ray
             GameObject* prop = Empty("Prop", Vector3(3, 0, 5));
             prop->AddComponent<Rigidbody>();
             BoxAt("Part", Vector3(0.0f), prop);
             return prop;
         },
         [](GameObject* prop, bool on) {
             prop->transform().Find("Part")->SetLocalPosition(Vector3(on ? -3.0f : 0.0f, 0, 0));
         },
         kMiss, 14.5f},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Engine engine;
        PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
        GameObject* handle = c.build();
        // Long enough for a dropped prop to settle and fall asleep.
        for (int i = 0; i < 180; ++i) engine.Frame(kDt);
        if (Rigidbody* rb = handle->GetComponent<Rigidbody>()) {
            EXPECT_TRUE(rb->IsSleeping());
        }
        EXPECT_NEAR(RayDistance(), c.off, 0.02f);
        for (int round = 0; round < 2; ++round) {
            c.set(handle, true);
            engine.Frame(kDt);
            EXPECT_NEAR(RayDistance(), c.on, 0.02f) << "round " << round;
            c.set(handle, false);
            engine.Frame(kDt);
            EXPECT_NEAR(RayDistance(), c.off, 0.02f) << "round " << round;
            // Nothing changes for a while: the next change must still be heard.
            for (int i = 0; i < 3; ++i) engine.Frame(kDt);
        }
        EXPECT_GT(world->ColliderCount(), 0);
    }
}

// A surface changed on colliders already in the world takes effect: a box sent sliding stops soon on
// the rough floor and keeps going once both are made slippery.
TEST(PhysicsSyncTest, ASurfaceChangedInTheWorldTakesEffect) {
    float slid[2] = {0, 0};
    for (int slippery = 0; slippery < 2; ++slippery) {
        Engine engine;
        engine.AddSystem<PhysicsWorld>();
        BoxCollider* floor = BoxAt("Floor", Vector3(0, -0.5f, 0));
        floor->SetSize(Vector3(40, 1, 40));
        BoxCollider* box = BoxAt("Box", Vector3(0, 0.25f, 0));
        box->SetSize(Vector3(0.5f));
        auto* rb = box->gameObject().AddComponent<Rigidbody>();
        for (int i = 0; i < 30; ++i) engine.Frame(kDt);
        if (slippery) {
            floor->SetFriction(0.0f);
            box->SetFriction(0.0f);
        }
        rb->SetVelocity(Vector3(3, 0, 0));
        for (int i = 0; i < 60; ++i) engine.Frame(kDt);
        slid[slippery] = box->transform().position().x;
    }
    EXPECT_LT(slid[0], 1.5f);
    EXPECT_GT(slid[1], 2.5f);
}

}  // namespace physics_test
