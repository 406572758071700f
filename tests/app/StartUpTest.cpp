/*
 * Checks how the game starts when something is in its way: no display, a data folder that another
 * process holds, or one that cannot be made. The program runs as a child and is judged by its exit
 * code and by how many lines it prints and what they say. For the held folder the test process
 * takes the lock itself before any child starts, so the child meets a lock whose owner is alive
 * and has a known process id.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/InstanceLock.h"
#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

namespace {

// Counts newlines, so a last line without one is left out: "a\nb" gives 1.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// No X and no Wayland: the environment of a server or a CI machine.
const EnvChanges kNoDisplay{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};

TEST(StartUp, WithoutADisplayTheWindowSaysSoInOneLineAndExitsWith3) {
    TempFolder dir;
    const BlendinRun run = RunBlendin({"--data-dir", dir.Path().string()}, kNoDisplay);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("No display available"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(StartUp, PlayScriptWithoutADisplayPrintsOneLineAndPlaysHeadless) {
    TempFolder dir;
    EnvChanges env = kNoDisplay;
    // Tells the script which binary to start, so that it runs the one under test.
    env.emplace_back("BLENDIN_BIN", BLENDIN_BINARY);
    const BlendinRun run = RunProgram(std::string(BLENDIN_SOURCE_DIR) + "/scripts/play.sh",
                                      {"--data-dir", dir.Path().string(), "--seed", "3"}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("playing headless"), std::string::npos) << run.err;
    // One level's line and the summary.
    EXPECT_EQ(Lines(run.out), 2u) << run.out;
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // check of the prefix.
    EXPECT_EQ(run.out.rfind("{\"n\":1,", 0), 0u) << run.out;
}

// A game holding the folder, as a second process sees it.
class HeldFolder : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test goes on without the lock.
    void SetUp() override { ASSERT_EQ(m_Lock.Acquire(m_Dir.Path().string()), InstanceLock::Result::Locked); }
    // Puts the folder before the command's own words: data show becomes --data-dir FOLDER data
    // show.
    std::vector<std::string> With(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data-dir", m_Dir.Path().string()});
        return args;
    }
    // Declared before the lock and therefore destroyed after it, so the folder outlives the lock
    // taken in it.
    TempFolder m_Dir;
    InstanceLock m_Lock;
};

TEST_F(HeldFolder, ASecondGameIsRefusedNamingTheFolderAndTheProcess) {
    const BlendinRun run = RunBlendin(With({"--headless", "--levels", "0"}));
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(m_Dir.Path().string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("process " + std::to_string(getpid())), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_F(HeldFolder, DataShowStillWorksButImportAndResetRefuse) {
    const BlendinRun show = RunBlendin(With({"data", "show"}));
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_EQ(show.out, "{}\n");

    // The one coin would show in the last data show if the import had gone through in spite of the
    // lock.
    TempFolder::WriteFile(m_Dir / "in.json", R"({"Coins":1})");
    for (const auto& words : {std::vector<std::string>{"data", "import", (m_Dir / "in.json").string()},
                              std::vector<std::string>{"data", "reset", "--yes"}}) {
        const BlendinRun run = RunBlendin(With(words));
        EXPECT_EQ(run.exitCode, 4) << words[1];
        EXPECT_NE(run.err.find("in use"), std::string::npos) << run.err;
    }
    EXPECT_EQ(RunBlendin(With({"data", "show"})).out, "{}\n");
}

TEST_F(HeldFolder, TheFolderIsFreeAgainOnceTheGameHasGone) {
    m_Lock.Release();
    const BlendinRun run = RunBlendin(With({"--headless", "--levels", "0"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(StartUp, AFolderThatCannotBeWrittenPlaysOnAndSaysProgressWillNotBeSaved) {
    // Nothing can be made under /proc, whoever runs the test.
    const BlendinRun run = RunBlendin({"--headless", "--levels", "0", "--data-dir", "/proc/blendin-no-such-folder"});
    // Not being able to save is a warning and no failure, hence exit code 0.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("progress will not be saved"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("/proc/blendin-no-such-folder"), std::string::npos) << run.err;
}

}  // namespace
