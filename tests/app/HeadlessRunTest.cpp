#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

namespace {

std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(j.is_object()) << "not a JSON line on stdout: " << line;
        lines.push_back(std::move(j));
    }
    return lines;
}

}  // namespace

// Two runs with the same seed on fresh data folders, side by side, play the same game: the same
// lines, but the wall-clock time.
TEST(HeadlessRun, SameSeedGivesTheSameLines) {
    TempFolder dirs[2];
    std::vector<std::vector<std::string>> args;
    for (const TempFolder& dir : dirs)
        args.push_back({"--headless", "--levels", "2", "--seed", "7", "--data-dir", dir.Path().string()});
    std::vector<std::vector<nlohmann::json>> runs;
    for (const BlendinRun& run : RunBlendinTogether(args)) {
        ASSERT_EQ(run.exitCode, 0) << run.err;
        runs.push_back(Lines(run.out));
    }
    ASSERT_EQ(runs[0].size(), 3u);
    ASSERT_EQ(runs[1].size(), 3u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << "level " << i + 1;
    nlohmann::json a = runs[0][2], b = runs[1][2];
    a.erase("wall_s");
    b.erase("wall_s");
    EXPECT_EQ(a, b);
}

// A level line carries exactly the keys the format promises, with a board that starts with the
// player (in the hide role) and coins that follow the level's reward.
TEST(HeadlessRun, LevelLinesHaveTheirKeysAndAddUp) {
    TempFolder dir;
    const BlendinRun run =
        RunBlendin({"--headless", "--levels", "2", "--seed", "7", "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    const std::set<std::string> keys = {"n",      "scene",        "level", "role", "result", "reward",
                                        "doubled", "coins_before", "coins", "sim_s", "board"};
    int won = 0, lost = 0;
    for (size_t i = 0; i < 2; ++i) {
        const auto& l = lines[i];
        std::set<std::string> have;
        for (auto it = l.begin(); it != l.end(); ++it) have.insert(it.key());
        EXPECT_EQ(have, keys) << l.dump();
        EXPECT_EQ(l["n"], static_cast<int>(i) + 1);
        EXPECT_TRUE(l["scene"] == "Kitchen" || l["scene"] == "Lawn");
        EXPECT_TRUE(l["role"] == "hide" || l["role"] == "monster");
        const int reward = l["reward"], before = l["coins_before"], after = l["coins"];
        if (l["result"] == "won") {
            ++won;
            EXPECT_EQ(after - before, reward * (l["doubled"] ? 2 : 1)) << l.dump();
        } else {
            ++lost;
            EXPECT_EQ(l["result"], "lost");
            EXPECT_EQ(after - before, reward / 2) << l.dump();
        }
        ASSERT_FALSE(l["board"].empty());
        if (l["role"] == "hide") {
            EXPECT_EQ(l["board"][0]["PID"], "YOU");
        }
        EXPECT_GT(l["sim_s"].get<double>(), 10.0);
    }
    const auto& summary = lines[2];
    EXPECT_EQ(summary["levels"], 2);
    EXPECT_EQ(summary["won"].get<int>() + summary["lost"].get<int>(), 2);
    EXPECT_EQ(summary["won"], won);
    EXPECT_EQ(summary["lost"], lost);
    EXPECT_TRUE(summary.contains("wall_s"));
    // Every simulated frame counts, the menus' too: more than the levels' own seconds at 60 a second.
    ASSERT_TRUE(summary.contains("frames"));
    EXPECT_GT(summary["frames"].get<double>(), summary["sim_s"].get<double>() * 60.0);
}

// --turnover: the bot starts the turn-over variant from the menu for every level. Its lines keep
// the same keys in the same order, name the role "turnover" and the turn-over scene, and pay as the
// end panel does; this seed's first levels hold both outcomes.
TEST(HeadlessRun, TurnOverLinesNameTheVariantKeepTheirKeysAndAddUp) {
    TempFolder dir;
    const BlendinRun run = RunBlendin(
        {"--headless", "--levels", "4", "--turnover", "--seed", "3", "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream in(run.out);
    std::string line;
    const std::vector<std::string> order = {"n",      "scene",        "level", "role", "result", "reward",
                                            "doubled", "coins_before", "coins", "sim_s", "board"};
    std::set<std::string> results;
    for (int i = 0; i < 4 && std::getline(in, line); ++i) {
        const auto l = nlohmann::ordered_json::parse(line);
        std::vector<std::string> keys;
        for (auto it = l.begin(); it != l.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, order) << line;
        EXPECT_EQ(l["role"], "turnover");
        EXPECT_TRUE(l["scene"] == "KitchenTurnOver" || l["scene"] == "LawnTurnOver") << line;
        const int reward = l["reward"], before = l["coins_before"], after = l["coins"];
        results.insert(l["result"].get<std::string>());
        if (l["result"] == "won")
            EXPECT_EQ(after - before, reward * (l["doubled"] ? 2 : 1)) << line;
        else
            EXPECT_EQ(after - before, reward / 2) << line;
        EXPECT_EQ(l["board"][0]["PID"], "YOU");
    }
    EXPECT_EQ(results, (std::set<std::string>{"won", "lost"}));
}
