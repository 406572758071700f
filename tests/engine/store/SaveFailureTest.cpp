#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SaveProblemWatch.h"
#include "tests/engine/store/TempFolder.h"

using engine::PlayerPrefs;

namespace {

// Another process's connection to the same file.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &m_Db); }
    ~OtherConnection() { sqlite3_close(m_Db); }
    bool Exec(const char* sql) { return sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string Read(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(m_Db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "(absent)";
        if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* m_Db = nullptr;
};

class SaveFailureTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(m_File); }
    void TearDown() override { PlayerPrefs::Close(); }
    TempFolder m_Dir;
    std::filesystem::path m_File = m_Dir / "prefs.db";
};

TEST_F(SaveFailureTest, BusyLockFailsAtOnceKeepsTheValueAndRetries) {
    PlayerPrefs::SetString("GameData_PrefsKey", "before");
    OtherConnection other(m_File);
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));

    const auto start = std::chrono::steady_clock::now();
    PlayerPrefs::SetString("GameData_PrefsKey", "earned");
    PlayerPrefs::SetInt("rateUs", 3);
    // A busy wait of seconds on every save would stall the frames: the save fails at once instead.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    EXPECT_TRUE(PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(PlayerPrefs::GetString("GameData_PrefsKey"), "earned");  // the game sees what it set
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 3);
    const auto problem = PlayerPrefs::LastSaveProblem();
    EXPECT_EQ(problem.Serial, 1u);  // one run of failures, however many saves
    EXPECT_EQ(problem.Where, m_File.string());
    EXPECT_NE(problem.What.find("locked"), std::string::npos) << problem.What;
    const std::string message = PlayerPrefs::SaveProblemMessage(problem);
    EXPECT_NE(message.find(m_File.string()), std::string::npos);
    EXPECT_NE(message.find("not being kept"), std::string::npos);

    EXPECT_FALSE(PlayerPrefs::RetryPending());
    ASSERT_TRUE(other.Exec("COMMIT"));
    EXPECT_TRUE(PlayerPrefs::RetryPending());
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(other.Read("GameData_PrefsKey"), "earned");

    // A later failure is a new one the player is told about.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    PlayerPrefs::SetInt("rateUs", 4);
    EXPECT_EQ(PlayerPrefs::LastSaveProblem().Serial, 2u);
    ASSERT_TRUE(other.Exec("COMMIT"));
}

TEST_F(SaveFailureTest, TheFirstFailureOfARunIsToldOnceAndTheSaveIsRetriedLater) {
    engine::Engine engine;
    std::vector<PlayerPrefs::SaveProblem> told;
    engine.AddSystem<engine::SaveProblemWatch>([&](const PlayerPrefs::SaveProblem& p) { told.push_back(p); });
    OtherConnection other(m_File);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(told.empty());

    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    PlayerPrefs::SetString("GameData_PrefsKey", "earned");
    PlayerPrefs::SetInt("rateUs", 2);
    engine.Frame(1.0f / 60);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Where, m_File.string());
    EXPECT_NE(told[0].What.find("locked"), std::string::npos) << told[0].What;

    // Still locked: the retries fail quietly, without telling again.
    for (int i = 0; i < 6 * 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(other.Read("GameData_PrefsKey"), "(absent)");

    ASSERT_TRUE(other.Exec("COMMIT"));
    for (int i = 0; i < 6 * 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_FALSE(PlayerPrefs::HasPendingWrites());
    EXPECT_EQ(other.Read("GameData_PrefsKey"), "earned");

    // Failing again after saves worked is a new run the player hears of.
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
    PlayerPrefs::SetInt("rateUs", 3);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(told.size(), 2u);
    ASSERT_TRUE(other.Exec("COMMIT"));
}

TEST_F(SaveFailureTest, ATransactionReachesTheStoreWhole) {
    OtherConnection other(m_File);
    {
        PlayerPrefs::Transaction together;
        PlayerPrefs::SetString("GameData_PrefsKey", "coins spent");
        EXPECT_EQ(PlayerPrefs::GetString("GameData_PrefsKey"), "coins spent");
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetString("CharactersData_PrefsKey", "character unlocked");
        }
        EXPECT_EQ(other.Read("GameData_PrefsKey"), "(absent)");  // nothing yet: a kill here loses neither half
        EXPECT_EQ(other.Read("CharactersData_PrefsKey"), "(absent)");
    }
    EXPECT_EQ(other.Read("GameData_PrefsKey"), "coins spent");
    EXPECT_EQ(other.Read("CharactersData_PrefsKey"), "character unlocked");
}

// Runs check in a child process that cannot write what root could: a root test run gives the child
// the "nobody" user. The child's exit code is returned.
int InChildWithoutRoot(const std::function<int()>& check, bool dropRoot = true) {
    pid_t pid = fork();
    if (pid == 0) {
        if (dropRoot && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(check());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A disk that fills while saving, as a file size limit (RLIMIT_FSIZE) in a child process: the save
// that does not fit fails and is told, and what was saved before stays whole.
TEST(SaveFailureDiskFull, TheSaveThatDoesNotFitFailsAndTheEarlierOnesStay) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    int code = InChildWithoutRoot(
        [&] {
            signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of ending us
            PlayerPrefs::Open(file);
            PlayerPrefs::SetString("GameData_PrefsKey", "earned before the disk filled");
            rlimit limit{256 * 1024, 256 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
            for (int i = 0; i < 64 && PlayerPrefs::LastSaveProblem().Serial == 0; ++i)
                PlayerPrefs::SetString("big" + std::to_string(i), std::string(64 * 1024, 'x'));
            if (PlayerPrefs::LastSaveProblem().Serial != 1) return 11;
            if (!PlayerPrefs::HasPendingWrites()) return 12;
            PlayerPrefs::Close();
            return 0;
        },
        false);
    ASSERT_EQ(code, 0);
    engine::PreferenceStore store(file);
    EXPECT_EQ(store.GetString("GameData_PrefsKey"), "earned before the disk filled");
    EXPECT_TRUE(store.MovedAsideTo().empty());
}

struct ReadOnlyCase {
    const char* name;
    bool folderReadOnly;
};

class ReadOnlyStoreTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// The progress on disk is shown, saves fail loudly, and nothing on disk is moved or changed.
TEST_P(ReadOnlyStoreTest, OpensReadOnlyShowingTheProgress) {
    TempFolder dir;
    const auto file = dir / "prefs.db";
    {
        engine::PreferenceStore store(file);
        store.SetString("GameData_PrefsKey", "level 7, 900 coins");
    }
    const std::string bytes = TempFolder::ReadFile(file);
    chmod(file.c_str(), 0444);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir.Path().c_str(), 65534, 65534), 0);
    }
    chmod(dir.Path().c_str(), GetParam().folderReadOnly ? 0555 : 0755);
    int code = InChildWithoutRoot([&] {
        PlayerPrefs::Open(file);
        if (!PlayerPrefs::ReadOnly() || PlayerPrefs::InMemory()) return 1;
        if (PlayerPrefs::GetString("GameData_PrefsKey") != "level 7, 900 coins") return 2;
        PlayerPrefs::SetString("GameData_PrefsKey", "level 8");
        if (PlayerPrefs::LastSaveProblem().Serial != 1) return 3;
        if (PlayerPrefs::GetString("GameData_PrefsKey") != "level 8") return 4;  // kept for a later retry
        PlayerPrefs::Close();
        return 0;
    });
    chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(TempFolder::ReadFile(file), bytes);
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", false}, ReadOnlyCase{"ReadOnlyFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
