// GameData load (store text to record) and save (record to store, on a real file).
// The goal is a p99 save of at most 1 ms: run with --benchmark_filter=Save and read
// the _p99 line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/log/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/GameData.h"

namespace {

// A store file in a fresh temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blendin-bench-XXXXXX").string();
        m_Dir = mkdtemp(pattern.data());
        engine::PlayerPrefs::Open(m_Dir / "prefs.db");
    }
    ~BenchStore() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }

private:
    std::filesystem::path m_Dir;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Some progress, so the document is not all defaults.
void Play(GameData& g) {
    g.Coins = 12345;
    g.EnvUnlockPercentage = 33.333332f;
    for (auto& m : g.m_Modes) {
        m.SelectedLevel = 6;
        for (int i = 0; i < 5; ++i) m.Levels[static_cast<std::size_t>(i)].IsCompleted = true;
        m.Levels[5].IsUnlocked = true;
        m.Levels[2].MaxTasks = 3;
    }
}

void BM_GameDataLoad(benchmark::State& state) {
    BenchStore store;
    {
        GameData g;
        Play(g);
        engine::PlayerPrefs::SetString(GameData::StorageKey(), engine::JsonRecord::Write(g));
    }
    for (auto _ : state) {
        GameData::ResetForTests();
        benchmark::DoNotOptimize(GameData::Instance().Coins);
    }
    state.SetLabel(std::to_string(engine::PlayerPrefs::GetString(GameData::StorageKey()).size()) + " bytes");
    GameData::ResetForTests();
}

void BM_GameDataParse(benchmark::State& state) {
    GameData source;
    Play(source);
    const std::string text = engine::JsonRecord::Write(source);
    for (auto _ : state) {
        GameData g;
        auto result = engine::JsonRecord::Read(text, g);
        std::vector<engine::JsonError> problems;
        g.Repair(problems);
        benchmark::DoNotOptimize(result);
    }
}

void BM_GameDataSave(benchmark::State& state) {
    BenchStore store;
    GameData::ResetForTests();
    Play(GameData::Instance());
    for (auto _ : state) {
        ++GameData::Instance().Coins;
        GameData::Save();
    }
    GameData::ResetForTests();
}

void BM_GameDataSerialize(benchmark::State& state) {
    GameData g;
    Play(g);
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonRecord::Write(g));
}

}  // namespace

BENCHMARK(BM_GameDataLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDataParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDataSerialize)->Unit(benchmark::kMicrosecond);
// One save per repetition, so the statistics are over single saves.
BENCHMARK(BM_GameDataSave)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(3000)
    ->ComputeStatistics("p50", [](const std::vector<double>& v) { return Percentile(v, 0.50); })
    ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);
