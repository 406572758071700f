// A whole hide level played by the bot, headless, at the fixed step of 1/60 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/WorldSetup.h"
#include "bot/Bot.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "engine/ui/Text.h"
#include "game/level/AITargetManager.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"

namespace {

struct LevelRun {
    int frames = 0;
    bool ended = false;
    bool won = false;
    bool monsterRole = false;
};

// Grows the level to `hiders` AI hiders once the scene is loaded, before its introduction reads the
// count: more templates (the scene's own, repeated), spawn points in rows behind the first ones,
// hiding places spread over the floor as first waypoints, and generated names. The scene's checks
// keep a real level within its prop range; this is a load test beyond it.
void GrowLevel(int hiders) {
    GamePlayHandler* d = GamePlayHandler::Instance();
    if (!d || hiders <= d->AIPlayersCount) return;
    const auto templates = d->AIPlayers;
    while (static_cast<int>(d->AIPlayers.size()) < hiders) d->AIPlayers.push_back(templates[d->AIPlayers.size() % templates.size()]);
    const engine::Vector3 base = d->AISpawnPoints.front()->transform().position();
    for (int i = static_cast<int>(d->AISpawnPoints.size()); i < hiders; ++i) {
        engine::GameObject* p = engine::GameObject::Create("Spawn" + std::to_string(i));
        p->transform().SetPosition(base + engine::Vector3(static_cast<float>(i % 12) * 0.8f - 4.4f, 0, 0.6f * static_cast<float>(i / 12)));
        d->AISpawnPoints.emplace_back(p);
    }
    for (int i = static_cast<int>(d->AITargetPoints.size()); i < hiders; ++i) {
        engine::GameObject* p = engine::GameObject::Create("Hide" + std::to_string(i));
        p->transform().SetPosition(engine::Vector3(static_cast<float>(i % 10) * 1.1f - 5.0f, 0, static_cast<float>(i / 10 % 8) * 1.1f - 4.0f));
        p->AddComponent<AITargetManager>()->isLastTarget = true;
        d->AITargetPoints.emplace_back(p);
    }
    for (int i = static_cast<int>(d->Names.size()); i < hiders; ++i) d->Names.push_back("Hider" + std::to_string(i));
    d->AIPlayersCount = hiders;
}

LevelRun PlayLevel(const std::string& scene, uint64_t seed, int hiders = 0) {
    engine::PlayerPrefs::Close();  // a fresh store in memory for every level
    GameData::ResetForTests();
    CharactersData::ResetForTests();
    MonsterData::ResetForTests();
    engine::Engine engine;
    Options o;
    o.seed = seed;
    SetUpWorld(engine, o);
    bot::Bot player(seed);
    engine::SceneManager::LoadScene(scene);
    LevelRun run;
    engine.Frame(1.0f / 60.0f);
    GrowLevel(hiders);
    // The level is over once its end panel is up; the bot's claim is not part of the level.
    for (; run.frames < 60 * 60 * 20; ++run.frames) {
        player.Act(engine, 1.0f / 60.0f);
        engine.Frame(1.0f / 60.0f);
        const UIManager* ui = UIManager::Instance();
        if (ui && ui->levelCompleted) {
            run.ended = true;
            run.won = ui->LevelStatusText && ui->LevelStatusText->text == "Round Won";
            if (const GamePlayHandler* d = GamePlayHandler::Instance()) run.monsterRole = d->isPlayerMonster;
            break;
        }
    }
    return run;
}

void BM_HideLevel(benchmark::State& state, const char* scene) {
    int64_t frames = 0, won = 0, monster = 0;
    double seconds = 0.0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const LevelRun r = PlayLevel(scene, seed++);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += r.frames;
        won += r.won;
        monster += r.monsterRole;
        if (!r.ended) state.SkipWithError("the level did not end");
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
    state.counters["monster_role"] = benchmark::Counter(static_cast<double>(monster), benchmark::Counter::kAvgIterations);
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["x_real_time"] = seconds > 0 ? (static_cast<double>(frames) / 60.0) / seconds : 0.0;
}

}  // namespace

// The same level with more hiders: the cost per frame should grow no faster than their number.
void BM_Hiders(benchmark::State& state) {
    const int hiders = static_cast<int>(state.range(0));
    int64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const LevelRun r = PlayLevel("Kitchen", 3, hiders);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += r.frames;
    }
    state.counters["hiders"] = hiders;
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["us_per_frame_per_hider"] = frames ? seconds * 1e6 / static_cast<double>(frames) / hiders : 0.0;
}

BENCHMARK_CAPTURE(BM_HideLevel, Kitchen, "Kitchen")->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_Hiders)->Arg(6)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_HideLevel, Lawn, "Lawn")->Unit(benchmark::kMillisecond)->Iterations(8);
