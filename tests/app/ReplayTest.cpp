#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

namespace {

std::string WithoutWallTime(const std::string& out) {
    return std::regex_replace(out, std::regex("\"wall_s\":[0-9.e+-]+"), "\"wall_s\":_");
}

std::string Show(const TempFolder& dir) {
    return RunBlendin({"data", "show", "--data-dir", dir.Path().string()}).out;
}

}  // namespace

// A recording from a store that holds a save, with stand-in services set up unusually, replays to
// the same lines byte for byte (but the wall time) and the same save at the end, in a folder of its
// own: the player's folder is not touched.
TEST(Replay, ARecordedRunReplaysToTheSameLinesAndSave) {
    TempFolder dir, again;
    const std::string d = dir.Path().string();
    ASSERT_EQ(RunBlendin({"--headless", "--levels", "1", "--seed", "11", "--data-dir", d}).exitCode, 0);
    const std::string rec = (dir / "run.rec").string();
    const BlendinRun recorded = RunBlendin({"--headless", "--levels", "3", "--seed", "12", "--ads", "sparse",
                                            "--consent-region", "eea", "--data-dir", d, "--record", rec});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string saveAfter = Show(dir);

    // The two replays side by side: neither may lean on the other's folder.
    const std::string folder = (again / "replayed").string();
    const std::vector<BlendinRun> replays =
        RunBlendinTogether({{"replay", rec, "--headless"}, {"replay", rec, "--headless", "--data-dir", folder}});
    const BlendinRun& replayed = replays[0];
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(WithoutWallTime(replayed.out), WithoutWallTime(recorded.out));
    EXPECT_EQ(std::count(recorded.out.begin(), recorded.out.end(), '\n'), 4);
    EXPECT_EQ(Show(dir), saveAfter);

    ASSERT_EQ(replays[1].exitCode, 0) << replays[1].err;
    EXPECT_EQ(RunBlendin({"data", "show", "--data-dir", folder}).out, saveAfter);
}

// What cannot be played is refused with one line naming the file and what is wrong; a folder that
// holds a save is never played into.
TEST(Replay, RefusesWhatItCannotPlayAndNeverPlaysIntoASave) {
    TempFolder dir;
    const std::string d = dir.Path().string();
    const std::string rec = (dir / "menu.rec").string();
    ASSERT_EQ(RunBlendin({"--headless", "--levels", "0", "--data-dir", d, "--record", rec}).exitCode, 0);
    const std::string good = TempFolder::ReadFile(rec);
    const std::string save = Show(dir);

    std::string otherVersion = std::regex_replace(good, std::regex("\"version\":\"[^\"]*\""), "\"version\":\"0.0.1\"");
    std::string badFrame = good;
    badFrame.insert(badFrame.find('\n', badFrame.find('\n') + 1) + 1, "0.016666668 K1+ Zap\n");
    std::string badSetting = std::regex_replace(good, std::regex("\"ads\":\"full\""), "\"ads\":\"plenty\"");
    struct Case {
        std::string bytes;
        std::string error;
    } cases[] = {
        {otherVersion, "recorded by Blend In 0.0.1; this is Blend In "},
        {badFrame, "line 3: event 2 'Zap': unknown event kind"},
        {badSetting, "line 2: the settings' \"ads\" is not one of full, sparse, none, fail"},
        {"", "the file is empty"},
    };
    for (const Case& c : cases) {
        const std::string file = (dir / "bad.rec").string();
        TempFolder::WriteFile(file, c.bytes);
        const BlendinRun run = RunBlendin({"replay", file, "--headless"});
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_NE(run.err.find("blendin: replay: " + file + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const BlendinRun intoSave = RunBlendin({"replay", rec, "--headless", "--data-dir", d});
    EXPECT_EQ(intoSave.exitCode, 2);
    EXPECT_NE(intoSave.err.find("holds a save already"), std::string::npos) << intoSave.err;
    EXPECT_EQ(Show(dir), save);
}
