// Physics cost in a kitchen-sized level: a 12 x 10 m room with walls and counters, 60 props
// (dynamic bodies), 10 characters (kinematic capsules walking about) and 8 props regions (triggers).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

GameObject* StaticBox(const char* name, Vector3 pos, Vector3 size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->isStatic = true;
    go->transform().SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    if (trigger) go->tag = "Region";
    return go;
}

struct Kitchen {
    Engine engine;
    PhysicsWorld* world = engine.AddSystem<PhysicsWorld>();
    std::vector<Rigidbody*> props;
    std::vector<GameObject*> characters;
    float clock = 0.0f;

    Kitchen() {
        StaticBox("Floor", {0, -0.5f, 0}, {12, 1, 10});
        StaticBox("WallN", {0, 1.5f, 5.1f}, {12.4f, 3, 0.2f});
        StaticBox("WallS", {0, 1.5f, -5.1f}, {12.4f, 3, 0.2f});
        StaticBox("WallE", {6.1f, 1.5f, 0}, {0.2f, 3, 10});
        StaticBox("WallW", {-6.1f, 1.5f, 0}, {0.2f, 3, 10});
        // Counters along two walls and an island, a table.
        StaticBox("CounterN", {0, 0.45f, 4.3f}, {10, 0.9f, 1.2f});
        StaticBox("CounterE", {5.4f, 0.45f, 0}, {1.2f, 0.9f, 6});
        StaticBox("Island", {-1, 0.45f, 0}, {3, 0.9f, 1.5f});
        StaticBox("Table", {-4, 0.375f, -3}, {2, 0.75f, 1.2f});
        // Regions: over each counter part and the table, and a few floor areas.
        const Vector3 regions[8] = {{-3, 1.2f, 4.3f}, {3, 1.2f, 4.3f}, {5.4f, 1.2f, -1.5f}, {5.4f, 1.2f, 1.5f},
                                    {-1, 1.2f, 0},    {-4, 1.0f, -3},  {2, 0.5f, -3},       {-4, 0.5f, 2}};
        for (const Vector3& r : regions) StaticBox("Region", r, {2.5f, 1.2f, 1.6f}, true);

        // Props on the counters, the island, the table and the floor: boxes, balls and bottles.
        for (int i = 0; i < 60; ++i) {
            GameObject* go = GameObject::Create("Prop");
            const float fx = static_cast<float>(i % 10), fz = static_cast<float>(i / 10);
            Vector3 pos;
            if (i < 20)
                pos = {-4.5f + fx, 1.05f, 4.0f + 0.5f * static_cast<float>(i / 10)};
            else if (i < 30)
                pos = {5.2f + 0.4f * static_cast<float>(i % 2), 1.05f, -2.5f + 0.5f * fx};
            else if (i < 40)
                pos = {-2.2f + 0.5f * static_cast<float>(i % 5), 1.05f, -0.4f + 0.6f * static_cast<float>((i / 5) % 2)};
            else if (i < 46)
                pos = {-4.6f + 0.5f * static_cast<float>(i % 3), 0.9f, -3.3f + 0.6f * static_cast<float>((i / 3) % 2)};
            else
                pos = {-3.0f + 0.7f * fx, 0.15f, -1.5f - 0.8f * (fz - 4.0f)};
            go->transform().SetPosition(pos);
            switch (i % 3) {
                case 0:
                    go->AddComponent<BoxCollider>()->SetSize(Vector3(0.25f));
                    break;
                case 1:
                    go->AddComponent<SphereCollider>()->SetRadius(0.12f);
                    break;
                default: {
                    auto* c = go->AddComponent<CapsuleCollider>();
                    c->SetRadius(0.08f);
                    c->SetHeight(0.3f);
                }
            }
            props.push_back(go->AddComponent<Rigidbody>());
        }
        // Characters: kinematic roots with a capsule body, the way the game builds them.
        for (int i = 0; i < 10; ++i) {
            GameObject* root = GameObject::Create("Hider");
            auto* rb = root->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            rb->useGravity = false;
            GameObject* body = GameObject::Create("Body");
            body->tag = "AI";
            body->transform().SetParent(&root->transform(), false);
            auto* cap = body->AddComponent<CapsuleCollider>();
            cap->SetCenter(Vector3(0, 0.9f, 0));
            cap->SetRadius(0.3f);
            cap->SetHeight(1.8f);
            characters.push_back(root);
        }
        Walk();
    }

    // Characters walk circles through the room and its regions.
    void Walk() {
        clock += kDt;
        for (size_t i = 0; i < characters.size(); ++i) {
            const float phase = clock * 0.6f + static_cast<float>(i) * 0.628f;
            const float r = 1.5f + 0.25f * static_cast<float>(i % 4);
            characters[i]->transform().SetPosition(Vector3(1.5f + r * std::cos(phase), 0, -1.0f + r * std::sin(phase)));
        }
    }

    void Step() {
        Walk();
        world->OnFixedStep(kDt);
    }
};

// Props settled and asleep: the usual state of a level.
void BM_PhysicsStep_Settled(benchmark::State& state) {
    Kitchen k;
    for (int i = 0; i < 600; ++i) k.Step();
    for (auto _ : state) k.Step();
    state.counters["awake_props"] = static_cast<double>(k.world->AwakeBodyCount());
    state.counters["touching_pairs"] = static_cast<double>(k.world->TouchingPairCount());
}
BENCHMARK(BM_PhysicsStep_Settled)->Unit(benchmark::kMicrosecond);

// Every prop kept awake: the worst case for the solver.
void BM_PhysicsStep_AllAwake(benchmark::State& state) {
    Kitchen k;
    for (int i = 0; i < 600; ++i) k.Step();
    for (auto _ : state) {
        for (Rigidbody* rb : k.props) rb->WakeUp();
        k.Step();
    }
    state.counters["awake_props"] = static_cast<double>(k.world->AwakeBodyCount());
}
BENCHMARK(BM_PhysicsStep_AllAwake)->Unit(benchmark::kMicrosecond);

// The first second after the props are dropped in: everything falling and landing.
void BM_PhysicsStep_Landing(benchmark::State& state) {
    std::unique_ptr<Kitchen> k;
    int n = 0;
    for (auto _ : state) {
        if (n++ % 60 == 0) {
            state.PauseTiming();
            k.reset();
            k = std::make_unique<Kitchen>();
            k->Step();  // builds the shapes and bodies
            state.ResumeTiming();
        }
        k->Step();
    }
}
BENCHMARK(BM_PhysicsStep_Landing)->Unit(benchmark::kMicrosecond);

// 100 scan rays across the room, as the player-monster and the bots aim them.
void BM_Raycast100(benchmark::State& state) {
    Kitchen k;
    for (int i = 0; i < 600; ++i) k.Step();
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 100; ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        rays.emplace_back(Vector3(1.5f + 2.0f * std::cos(a), 1.5f, -1.0f + 2.0f * std::sin(a)),
                          glm::normalize(Vector3(std::cos(a * 1.7f), -0.4f, std::sin(a * 1.7f))));
    }
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [o, d] : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(o, d, 10.0f, Physics::AllLayers, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / (100.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycast100)->Unit(benchmark::kMicrosecond);

}  // namespace
