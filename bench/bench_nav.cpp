// Navigation in a kitchen-sized room (12 x 10 m, counters, table and chairs, fridge, as static boxes).
// Goals: building the navigation mesh at most 50 ms; one frame of 10 walking agents at most 0.1 ms
// (BM_TenAgentsFrame minus BM_EmptyFrame: the engine's own frame cost is not the agents').
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

void Box(const char* name, const Vector3& center, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(center);
    go->isStatic = true;
    go->AddComponent<BoxCollider>()->SetSize(size);
}

// x in [-6, 6], z in [-5, 5], floor top at y = 0.
void Kitchen() {
    Box("Floor", {0, -0.1f, 0}, {12.4f, 0.2f, 10.4f});
    Box("WallNorth", {0, 1.4f, 5.1f}, {12.4f, 2.8f, 0.2f});
    Box("WallSouthLeft", {-3.5f, 1.4f, -5.1f}, {5.4f, 2.8f, 0.2f});  // a door gap at x in [-0.8, 0.8]
    Box("WallSouthRight", {3.5f, 1.4f, -5.1f}, {5.4f, 2.8f, 0.2f});
    Box("WallEast", {6.1f, 1.4f, 0}, {0.2f, 2.8f, 10.4f});
    Box("WallWest", {-6.1f, 1.4f, 0}, {0.2f, 2.8f, 10.4f});
    Box("CounterNorth", {-1.5f, 0.45f, 4.7f}, {7.0f, 0.9f, 0.6f});
    Box("CounterEast", {5.7f, 0.45f, 1.5f}, {0.6f, 0.9f, 5.0f});
    Box("Sink", {-1.5f, 0.95f, 4.7f}, {0.8f, 0.1f, 0.5f});
    Box("Stove", {1.2f, 0.95f, 4.7f}, {0.7f, 0.1f, 0.6f});
    Box("Fridge", {-5.5f, 0.95f, 4.6f}, {0.8f, 1.9f, 0.7f});
    Box("Shelves", {-5.8f, 1.0f, -1.0f}, {0.4f, 2.0f, 2.0f});
    Box("Table", {0.0f, 0.375f, 0.5f}, {1.8f, 0.75f, 1.0f});
    const Vector3 chairs[] = {{-0.5f, 0, -0.3f}, {0.5f, 0, -0.3f}, {-0.5f, 0, 1.3f}, {0.5f, 0, 1.3f}};
    for (const Vector3& c : chairs) Box("Chair", c + Vector3(0, 0.45f, 0), {0.45f, 0.9f, 0.45f});
    Box("Bin", {4.5f, 0.35f, -4.5f}, {0.5f, 0.7f, 0.5f});
}

const Vector3 kSpots[] = {{-4.5f, 0, -4}, {4.5f, 0, -4}, {4.5f, 0, 3.5f}, {-4, 0, 3.5f}, {0, 0, -2},
                          {-3, 0, 1},     {3, 0, 1},     {0, 0, 3.5f},    {-5, 0, 2},    {2, 0, -4}};

void LoadKitchen(Engine& engine) {
    SceneManager::SetBuildList({"Kitchen"});
    SceneManager::SetSceneBuilder([](Scene&) { Kitchen(); });
    engine.LoadSceneNow(0);
}

void BM_NavMeshBuild(benchmark::State& state) {
    Engine engine;
    auto* nav = engine.AddSystem<NavMeshSystem>();
    LoadKitchen(engine);
    const NavMeshGeometry geometry = NavMeshSystem::CollectStaticGeometry(SceneManager::GetActiveScene());
    std::string error;
    int polygons = 0;
    for (auto _ : state) {
        const auto data = NavMeshData::Build(geometry, nav->settings, error);
        if (!data) state.SkipWithError(error.c_str());
        polygons = data ? data->PolygonCount() : 0;
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = static_cast<double>(polygons);
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// Loading the same scene again: the scenery is gathered and compared, the mesh reused.
void BM_NavMeshReload(benchmark::State& state) {
    Engine engine;
    auto* nav = engine.AddSystem<NavMeshSystem>();
    LoadKitchen(engine);
    for (auto _ : state) {
        const bool ok = nav->BuildFromScene(SceneManager::GetActiveScene());
        if (!ok || !nav->LastBuildReused()) state.SkipWithError("the mesh was not reused");
    }
}
BENCHMARK(BM_NavMeshReload)->Unit(benchmark::kMicrosecond);

void BM_CalculatePath(benchmark::State& state) {
    Engine engine;
    engine.AddSystem<NavMeshSystem>();
    LoadKitchen(engine);
    NavMeshPath path;
    size_t i = 0;
    for (auto _ : state) {
        const Vector3& a = kSpots[i % 10];
        const Vector3& b = kSpots[(i * 7 + 3) % 10];
        benchmark::DoNotOptimize(NavMesh::CalculatePath(a, b, path));
        ++i;
    }
}
BENCHMARK(BM_CalculatePath)->Unit(benchmark::kMicrosecond);

// Sends its agent to the next spot of the round whenever it gets there.
class Rounds : public Component {
public:
    NavMeshAgent* agent = nullptr;
    size_t next = 0;
    int sent = 0;
    float walked = 0.0f;
    void Update() override {
        walked += glm::length(agent->velocity()) * (1.0f / 60.0f);
        if (!agent->pathPending() && (!agent->hasPath() || agent->remainingDistance() <= agent->stoppingDistance)) {
            agent->SetDestination(kSpots[next % 10]);
            next += 3;
            ++sent;
        }
    }
};

void BM_TenAgentsFrame(benchmark::State& state) {
    Engine engine;
    engine.AddSystem<NavMeshSystem>();
    LoadKitchen(engine);
    std::vector<Rounds*> rounds;
    for (int i = 0; i < 10; ++i) {
        GameObject* go = GameObject::Create("Walker");
        go->transform().SetPosition(kSpots[i]);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->stoppingDistance = 0.3f;
        rounds.push_back(go->AddComponent<Rounds>());
        rounds.back()->agent = agent;
        rounds.back()->next = static_cast<size_t>(i + 1);
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);  // settle: first paths planned
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 10);
    // Proof that they walk: destinations reached and metres walked per agent and simulated minute.
    double sent = 0, walked = 0;
    for (Rounds* r : rounds) sent += r->sent, walked += r->walked;
    const double minutes = static_cast<double>(state.iterations() + 10) / 3600.0;
    state.counters["arrivals_per_agent_min"] = sent / 10.0 / minutes;
    state.counters["metres_per_agent_min"] = walked / 10.0 / minutes;
}
BENCHMARK(BM_TenAgentsFrame)->Unit(benchmark::kMicrosecond);

// The same scene and frame without agents: the engine's own share of BM_TenAgentsFrame.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.AddSystem<NavMeshSystem>();
    LoadKitchen(engine);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
