/*
 * Tests PreferenceStore, a key-value store kept in an SQLite file, against real files in a
 * temporary folder. The first tests cover values, order, batches and a process killed right after
 * a write. The later ones put a damaged or foreign file where the store belongs and check that it
 * is moved aside, unchanged, and that an empty store takes its place. A second SQLite connection
 * or a second PreferenceStore is used to look at the file from outside, and a memory sink catches
 * what is logged.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/TempFolder.h"

using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so TearDown takes the sink out and switches logging
    // off again for the tests that follow.
    void SetUp() override {
        engine::Log::SetEnabled(true);
        engine::Log::AddSink(m_Sink);
    }
    void TearDown() override {
        engine::Log::RemoveSink(m_Sink);
        engine::Log::SetEnabled(false);
    }
    // Runs SQL on the file through a connection of its own.
    static void Sql(const std::filesystem::path& file, const char* sql) {
        sqlite3* db = nullptr;
        // ASSERT returns from this helper but not from the test that called it, and it needs a
        // function returning void.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
        // err is still null when the SQL succeeded; sqlite3_free does nothing with null.
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Lists the stores moved aside, leaving out their -wal and -shm companions so that one moved
    // store counts once. The listing does not descend, so a moved directory is one entry too.
    std::vector<std::filesystem::path> BrokenCopies() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(m_Dir.Path()))
            if (e.path().filename().string().starts_with("prefs.db.broken-") &&
                !e.path().filename().string().ends_with("-wal") && !e.path().filename().string().ends_with("-shm"))
                out.push_back(e.path());
        return out;
    }

    TempFolder m_Dir;
    // Built from m_Dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::filesystem::path m_File = m_Dir / "prefs.db";
    std::shared_ptr<engine::MemorySink> m_Sink = std::make_shared<engine::MemorySink>();
};

TEST_F(PreferenceStoreTest, IntsAndStringsShareOneKeySpace) {
    PreferenceStore store(m_File);
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_TRUE(store.SetString("Coins", "many"));
    EXPECT_EQ(store.GetString("Coins"), "many");
    EXPECT_FALSE(store.GetInt("Coins").has_value());

    EXPECT_TRUE(store.SetInt("Coins", 42));  // replaces the string
    EXPECT_EQ(store.GetInt("Coins"), 42);
    EXPECT_FALSE(store.GetString("Coins").has_value());
    // Still one entry: setting an int under a string's key replaces the row instead of adding a
    // second.
    EXPECT_EQ(store.Entries().size(), 1u);

    store.SetInt("min", INT32_MIN);
    store.SetInt("max", INT32_MAX);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_EQ(store.GetInt("max"), INT32_MAX);
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreDataNotSql) {
    PreferenceStore store(m_File);
    // The quote and bracket would end a value pasted into an SQL statement and the rest would drop
    // the table; the key must come back as plain text.
    const std::string nasty = "x'); DROP TABLE prefs; --\"";
    // The length 6 is needed: without it the string would stop at the zero byte and hold just "a".
    // The bytes are a, zero, b, newline and the two bytes of a UTF-8 letter.
    const std::string binary("a\0b\n\xc3\xa9", 6);
    store.SetString(nasty, binary);
    store.SetInt("plain", 1);
    EXPECT_EQ(store.GetString(nasty), binary);
    EXPECT_EQ(store.GetInt("plain"), 1);
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(PreferenceStoreTest, EntriesComeInKeyOrderAndSurviveReopen) {
    {
        PreferenceStore store(m_File);
        store.SetString("b", "two");
        store.SetInt("a", 1);
        store.SetInt("C", 3);
        store.SetInt("gone", 9);
        store.DeleteKey("gone");
    }
    PreferenceStore store(m_File);
    // Keys sort by byte value, so the capital C (0x43) comes before a (0x61).
    std::vector<PreferenceStore::Entry> expected{{"C", 3}, {"a", 1}, {"b", std::string("two")}};
    EXPECT_EQ(store.Entries(), expected);
    EXPECT_FALSE(store.HasKey("gone"));
    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
}

TEST_F(PreferenceStoreTest, FileIsInWalMode) {
    { PreferenceStore store(m_File); }
    // WAL mode is recorded in the database file itself, so a plain connection sees it after the
    // store has closed.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_File.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // Compared before sqlite3_finalize, which frees the text this pointer refers to.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, SetManyStoresAllOrNothing) {
    PreferenceStore store(m_File);
    store.SetInt("keep", 1);
    // Another writer's trigger refuses one key in the middle of the batch.
    Sql(m_File,
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The refused key stands in the middle, so "first" has already been inserted when the batch
    // fails and has to be rolled back.
    std::vector<PreferenceStore::Entry> batch{{"first", 1}, {"bad", 2}, {"last", std::string("x")}};
    EXPECT_FALSE(store.SetMany(batch));
    EXPECT_EQ(store.Entries(), (std::vector<PreferenceStore::Entry>{{"keep", 1}}));

    Sql(m_File, "DROP TRIGGER refuse");
    EXPECT_TRUE(store.SetMany(batch));
    // "keep" and the three of the batch.
    EXPECT_EQ(store.Entries().size(), 4u);
    EXPECT_EQ(store.GetString("last"), "x");
}

// A value set is on disk when the call returns, even if the process dies right after.
TEST_F(PreferenceStoreTest, SetSurvivesProcessCrash) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner, or the remaining tests would run twice; it
    // ends by the signal or by _exit.
    if (child == 0) {
        auto* store = new PreferenceStore(m_File);  // never closed
        bool ok = store->SetInt("Coins", 1234) && store->SetString("GameData_PrefsKey", "{\"Coins\":1234}");
        // Exit code 3 means a set failed, and 4 that the signal did not end the process. The
        // parent prints the code when the child was not killed by a signal.
        if (!ok) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Waits until the child is gone, so that its file locks are released before the store is
    // opened here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStore store(m_File);
    EXPECT_EQ(store.GetInt("Coins"), 1234);
    EXPECT_EQ(store.GetString("GameData_PrefsKey"), "{\"Coins\":1234}");
}

// SQLite takes a file of zero bytes as a new, empty database, so this one is not moved aside,
// unlike the file of zero bytes in WriteZeroes, which has content.
TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStore) {
    TempFolder::WriteFile(m_File, "");
    PreferenceStore store(m_File);
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_FALSE(store.InMemory());
    EXPECT_TRUE(store.SetInt("a", 1));
    EXPECT_TRUE(BrokenCopies().empty());
}

// A way to spoil the file. The name also becomes part of the test's name, where GoogleTest accepts
// just letters, digits and underscores.
struct BrokenCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Too short a match for SQLite's header: the file does not start with "SQLite format 3". The
// length 32 covers the 29 characters of text and the three control bytes.
void WriteGarbage(const std::filesystem::path& file) {
    TempFolder::WriteFile(file, std::string("this is not a database at all\x01\x02\x03", 32) + std::string(4096, 'z'));
}
// A sound SQLite database whose prefs table has other columns, so opening it succeeds and the
// layout has to be checked to notice.
void WriteForeignLayout(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('x', 1.5);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}
void WriteDamagedDatabase(const std::filesystem::path& file) {
    {
        PreferenceStore store(file);
        // 400 values of 200 bytes make 80,000 bytes, so the file reaches well beyond the first
        // 4096 that are left alone below.
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        // Folds the log into the main file, so that the damage hits the real data and no good copy
        // of the pages waits in the log.
        store.Checkpoint();
    }
    // Closing the store may already have deleted these; remove just returns false for a path that
    // is not there.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    // Scribble over the pages after the header page.
    std::string bytes = TempFolder::ReadFile(file);
    // Changes bytes 4096, 4103, 4110 and so on. The header stays valid, so the file still looks
    // like a database at first sight.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
    TempFolder::WriteFile(file, bytes);
}
void WriteTruncatedDatabase(const std::filesystem::path& file) {
    {
        PreferenceStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        store.Checkpoint();
    }
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    // The header survives, but most of the pages it counts are cut off.
    std::filesystem::resize_file(file, 5000);
}
void WriteZeroes(const std::filesystem::path& file) {
    TempFolder::WriteFile(file, std::string(8192, '\0'));
}
// The file inside makes the directory non-empty, so plainly removing it would fail; it has to be
// renamed as a whole.
void MakeDirectory(const std::filesystem::path& file) {
    std::filesystem::create_directory(file);
    TempFolder::WriteFile(file / "inside", "kept");
}

// Uses WithParamInterface because the fixture already derives from ::testing::Test, which
// TestWithParam would bring in a second time.
class BrokenStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(m_File);
    // A directory has no bytes to read, so before stays empty and the comparison of contents is
    // skipped for it.
    std::string before = std::filesystem::is_regular_file(m_File) ? TempFolder::ReadFile(m_File) : "";

    ::testing::internal::CaptureStderr();
    PreferenceStore store(m_File);
    std::string err = ::testing::internal::GetCapturedStderr();

    ASSERT_FALSE(store.MovedAsideTo().empty());
    auto copies = BrokenCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], store.MovedAsideTo());
    EXPECT_TRUE(copies[0].filename().string().starts_with("prefs.db.broken-"));
    if (!before.empty()) {
        // The comparison sits inside EXPECT_TRUE so that a failure does not print thousands of
        // binary bytes.
        EXPECT_TRUE(TempFolder::ReadFile(copies[0]) == before) << "moved copy differs";  // kept byte for byte
    }

    // One line naming the file and where it went, in the log and on stderr.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(m_File.string()), std::string::npos) << err;
    EXPECT_NE(err.find(copies[0].string()), std::string::npos) << err;
    EXPECT_TRUE(m_Sink->Contains(copies[0].string()));

    EXPECT_FALSE(store.InMemory());
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(store.SetInt("fresh", 7));
    // Opened while the first store is still open: the new file must be readable by a second
    // connection and must not be taken for broken.
    PreferenceStore again(m_File);
    EXPECT_EQ(again.GetInt("fresh"), 7);
    EXPECT_TRUE(again.MovedAsideTo().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenStoreTest,
                         ::testing::Values(BrokenCase{"Garbage", WriteGarbage},
                                           BrokenCase{"ForeignLayout", WriteForeignLayout},
                                           BrokenCase{"Damaged", WriteDamagedDatabase},
                                           BrokenCase{"Directory", MakeDirectory},
                                           BrokenCase{"Truncated", WriteTruncatedDatabase},
                                           BrokenCase{"Zeroed", WriteZeroes}),
                         [](const auto& info) { return std::string(info.param.name); });

// A write-ahead log that is not one (a torn or scribbled log) is ignored: the store and what was
// folded into it are kept.
TEST_F(PreferenceStoreTest, GarbageLogIsIgnoredAndTheStoreKept) {
    {
        PreferenceStore store(m_File);
        store.SetString("GameData_PrefsKey", "kept");
        store.Checkpoint();
    }
    // Written after the block has closed the first store, so the garbage is first met by the store
    // opened next.
    TempFolder::WriteFile(m_File.string() + "-wal", std::string(10000, 'g'));
    PreferenceStore store(m_File);
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_FALSE(store.InMemory());
    EXPECT_EQ(store.GetString("GameData_PrefsKey"), "kept");
    EXPECT_TRUE(store.SetInt("after", 1));
}

TEST_F(PreferenceStoreTest, SecondBrokenFileGetsItsOwnName) {
    WriteGarbage(m_File);
    ::testing::internal::CaptureStderr();
    { PreferenceStore store(m_File); }
    // The first opening left a fresh store at this path. It goes, with its side files, so the
    // second garbage file meets no leftover log.
    std::filesystem::remove(m_File);
    std::filesystem::remove(m_File.string() + "-wal");
    std::filesystem::remove(m_File.string() + "-shm");
    WriteGarbage(m_File);
    { PreferenceStore store(m_File); }
    ::testing::internal::GetCapturedStderr();
    // The two moves follow each other within moments, so the names have to differ even then, or
    // the second would replace the first.
    EXPECT_EQ(BrokenCopies().size(), 2u);
}

}  // namespace
