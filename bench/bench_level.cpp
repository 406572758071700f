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
#include "game/level/GamePlayHandler.h"
#include "game/level/UIManager.h"

namespace {

struct LevelRun {
    int frames = 0;
    bool ended = false;
    bool won = false;
    bool monsterRole = false;
};

LevelRun PlayLevel(const std::string& scene, uint64_t seed) {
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

BENCHMARK_CAPTURE(BM_HideLevel, Kitchen, "Kitchen")->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK_CAPTURE(BM_HideLevel, Lawn, "Lawn")->Unit(benchmark::kMillisecond)->Iterations(8);
