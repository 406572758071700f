/*
 * Exercises the show, import and reset data commands in two ways: by running the real executable
 * on a temporary folder, and by calling RunDataCommand in this process with string streams for
 * input and output. Each executable call is a separate process, so whatever a later show prints
 * has passed through the store on disk. The in-process tests can supply an answer and claim a
 * terminal, which is how the confirmation prompt is reached. Refusals are judged by exit code, by
 * message and, where data could be lost, by an unchanged store: 2 marks unusable words or input, 1
 * a store that failed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/DataCommands.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

using engine::PlayerPrefs;

namespace {

// Counts line ends, so a last line without '\n' is not included; a result of 1 means one
// terminated line.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The real executable, on a data folder of its own.
class DataCommandBinaryTest : public ::testing::Test {
protected:
    // Every call within a test names the same folder, so commands run one after another act on one
    // store.
    BlendinRun Data(std::vector<std::string> words) {
        std::vector<std::string> args{"--data-dir", m_Dir.Path().string(), "data"};
        args.insert(args.end(), words.begin(), words.end());
        return RunBlendin(args);
    }
    // Puts the file in the data folder itself and returns its full path, which serves both as the
    // command's argument and as the text an error must contain.
    std::string WriteImport(const std::string& name, const std::string& text) {
        auto file = m_Dir / name;
        TempFolder::WriteFile(file, text);
        return file.string();
    }
    // GoogleTest builds a new fixture object for each test, so no stored state leaks from one test
    // to the next.
    TempFolder m_Dir;
};

TEST_F(DataCommandBinaryTest, ShowOnAFreshFolderPrintsAnEmptyObject) {
    auto run = Data({"show"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{}\n");
}

TEST_F(DataCommandBinaryTest, ImportThenShowRoundTrips) {
    const std::string doc = R"({"GameData_PrefsKey":"{\"Coins\":5,\"m_Modes\":[]}","RemoveAds":1,"Rating":-2147483648,)"
                            R"("UseLogs":2147483647,"name":"Zo\u00eb \"Z\"\n"})";
    auto file = WriteImport("progress.json", doc);
    auto imported = Data({"import", file});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;

    auto shown = Data({"show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out,
              "{\"GameData_PrefsKey\":\"{\\\"Coins\\\":5,\\\"m_Modes\\\":[]}\",\"Rating\":-2147483648,"
              "\"RemoveAds\":1,\"UseLogs\":2147483647,\"name\":\"Zo\xc3\xab \\\"Z\\\"\\n\"}\n");
    EXPECT_EQ(nlohmann::json::parse(shown.out), nlohmann::json::parse(doc));

    // What show prints imports back to the same store.
    auto again = WriteImport("again.json", shown.out);
    ASSERT_EQ(Data({"import", again}).exitCode, 0);
    EXPECT_EQ(Data({"show"}).out, shown.out);
}

struct Refusal {
    // Also used as the test's name suffix, so it must be unique and free of punctuation.
    const char* name;
    const char* text;  // nullptr: the file does not exist
    // The part of the message specific to this case: the reason, or the offending key in its
    // quotes.
    const char* mentions;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface because the fixture is already a Test; TestWithParam would bring in a
// second Test base.
class DataImportRefusalTest : public DataCommandBinaryTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(DataImportRefusalTest, WritesNothing) {
    // Gives the store something to lose. In the Float row a valid "Coins":7 comes before the bad
    // key, so an import that wrote as it read would turn the 3 into 7 and fail the last check.
    ASSERT_EQ(Data({"import", WriteImport("before.json", R"({"Coins":3,"rateUs":"x"})")}).exitCode, 0);
    const std::string before = Data({"show"}).out;

    const Refusal& c = GetParam();
    std::string file = c.text ? WriteImport("bad.json", c.text) : (m_Dir / "missing.json").string();
    auto run = Data({"import", file});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(LineCount(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    EXPECT_EQ(Data({"show"}).out, before);
}

// WholeFloat shows that the written type counts, since 7.0 is refused although it equals 7. TooBig
// and TooSmall are each one step outside the limits that the round-trip test accepts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DataImportRefusalTest,
    ::testing::Values(Refusal{"Missing", nullptr, "cannot be read"}, Refusal{"NotJson", "{\"Coins\":", "not JSON"},
                      Refusal{"Empty", "", "not JSON"}, Refusal{"NotAnObject", "[1,2]", "not a JSON object"},
                      Refusal{"Float", R"({"Coins":7,"EnvUnlockPercentage":50.5})", "\"EnvUnlockPercentage\""},
                      Refusal{"WholeFloat", R"({"Coins":7.0})", "\"Coins\""},
                      Refusal{"Bool", R"({"a":1,"UseLogs":true,"z":2})", "\"UseLogs\""},
                      Refusal{"Null", R"({"Coins":null})", "\"Coins\""},
                      Refusal{"Array", R"({"Coins":[1]})", "\"Coins\""},
                      Refusal{"Object", R"({"GameData_PrefsKey":{"Coins":1}})", "\"GameData_PrefsKey\""},
                      Refusal{"TooBig", R"({"Coins":1,"big":2147483648})", "\"big\""},
                      Refusal{"TooSmall", R"({"small":-2147483649})", "\"small\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataCommandBinaryTest, ResetNeedsYesWithoutATerminal) {
    ASSERT_EQ(Data({"import", WriteImport("p.json", R"({"Coins":3})")}).exitCode, 0);
    // Without a terminal there is nobody to ask, so the command must refuse and name --yes rather
    // than delete or wait for an answer.
    auto refused = Data({"reset"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("--yes"), std::string::npos) << refused.err;
    EXPECT_EQ(Data({"show"}).out, "{\"Coins\":3}\n");

    auto reset = Data({"reset", "--yes"});
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_EQ(Data({"show"}).out, "{}\n");
}

TEST_F(DataCommandBinaryTest, ImportReadsNoMoreThanAStoreHolds) {
    // /dev/zero has no end, so this run can only finish if import stops reading at its limit.
    auto run = Data({"import", "/dev/zero"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("larger than 16 MB"), std::string::npos) << run.err;
}

// Values of kinds the game never writes, and text that is not UTF-8, survive show and import.
TEST_F(DataCommandBinaryTest, ShowCarriesEveryKeyForImport) {
    const auto file = m_Dir / "prefs.db";
    ASSERT_EQ(Data({"show"}).exitCode, 0);  // creates the store
    // One row for each awkward kind: a blob with a zero byte, a fraction, an integer of 2^40 that
    // needs more than 32 bits, and text whose last byte is not valid UTF-8. The plain row is the
    // ordinary case beside them.
    const char* insert =
        "INSERT INTO prefs VALUES ('blob', x'7b22436f696e73223a317d00ff'), ('real', 2.5), "
        "('wide', 1099511627776), ('latin1', CAST(x'636166e9' AS TEXT)), ('plain', 'ok');";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, insert, nullptr, nullptr, nullptr), SQLITE_OK);
    // Compares type and raw bytes, not just printed values, so a blob that came back as text would
    // be noticed. The plain row, for instance, reads "plain text 6F6B".
    auto dump = [&] {
        std::string rows;
        sqlite3_exec(
            db, "SELECT key || ' ' || typeof(value) || ' ' || hex(value) FROM prefs ORDER BY key",
            [](void* out, int, char** v, char**) {
                *static_cast<std::string*>(out) += std::string(v[0]) + "\n";
                // A non-zero result would make sqlite3_exec stop after this row.
                return 0;
            },
            &rows, nullptr);
        return rows;
    };
    const std::string before = dump();

    auto shown = Data({"show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The output has to be valid JSON even though one stored text is not valid UTF-8.
    EXPECT_TRUE(nlohmann::json::accept(shown.out)) << shown.out;
    const std::string backup = WriteImport("backup.json", shown.out);
    // Empties the store first, so the rows compared at the end can only have come from the backup.
    ASSERT_EQ(Data({"reset", "--yes"}).exitCode, 0);
    auto imported = Data({"import", backup});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(dump(), before);
    sqlite3_close(db);
}

// A store the commands cannot change makes them fail, naming it; show still shows what it can.
TEST_F(DataCommandBinaryTest, CommandsFailWhenTheStoreCannotDoWhatTheySay) {
    ASSERT_EQ(Data({"import", WriteImport("p.json", R"({"Coins":3})")}).exitCode, 0);
    const std::string import = WriteImport("q.json", R"({"Coins":4})");
    const auto file = m_Dir / "prefs.db";
    // The folder can be entered by everyone but written by its owner alone, and the file is left
    // readable only.
    chmod(m_Dir.Path().c_str(), 0755);
    chmod(file.c_str(), 0444);
    // Builds the same words as Data, but passes RunBlendin two further arguments that the helper
    // has no way to give.
    auto run = [&](std::vector<std::string> words) {
        std::vector<std::string> args{"--data-dir", m_Dir.Path().string(), "data"};
        args.insert(args.end(), words.begin(), words.end());
        return RunBlendin(args, {}, 65534);
    };
    auto shown = run({"show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, "{\"Coins\":3}\n");
    for (auto words : {std::vector<std::string>{"import", import}, std::vector<std::string>{"reset", "--yes"}}) {
        auto refused = run(words);
        // The words are valid and the store is what fails, hence 1 and not the 2 of a refused
        // command.
        EXPECT_EQ(refused.exitCode, 1) << words[0];
        EXPECT_NE(refused.err.find("read-only"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find(file.string()), std::string::npos) << refused.err;
    }
    // Neither command got through: import would have left 4 and reset an empty object.
    EXPECT_EQ(Data({"show"}).out, "{\"Coins\":3}\n");

    // No store, and a folder where none can be made.
    TempFolder empty;
    chmod(empty.Path().c_str(), 0555);
    auto none = RunBlendin({"--data-dir", empty.Path().string(), "data", "show"}, {}, 65534);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("could not be opened"), std::string::npos) << none.err;
    // Printing "{}" here would pass off a store that failed to open as an empty one.
    EXPECT_EQ(none.out, "");
    chmod(empty.Path().c_str(), 0755);
}

TEST_F(DataCommandBinaryTest, UnknownSubCommandIsNamed) {
    auto run = Data({"wipe"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("'wipe'"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// The commands on a store opened in this process, with a terminal to answer on.
class DataCommandTest : public ::testing::Test {
protected:
    // PlayerPrefs is one store shared by the whole process, so each test must open its own and
    // close it again before the next test opens another.
    void SetUp() override { PlayerPrefs::Open(m_Dir / "prefs.db"); }
    void TearDown() override { PlayerPrefs::Close(); }
    // Takes the words after "data". Both outputs are cleared first, so checks see the latest run
    // only, and the default empty answer acts as end of input.
    int Run(std::vector<std::string> args, const std::string& answer = "", bool terminal = true) {
        m_Out.str("");
        m_Err.str("");
        std::istringstream in(answer);
        return RunDataCommand(args, m_Out, m_Err, in, terminal);
    }
    TempFolder m_Dir;
    std::ostringstream m_Out, m_Err;
};

TEST_F(DataCommandTest, ResetAsksOnATerminal) {
    PlayerPrefs::SetInt("Coins", 3);
    const std::string prompt = "Delete all stored progress in " + (m_Dir / "prefs.db").string() + "? [y/N] ";

    // Declining is a normal outcome, so the exit code is 0 and only the surviving key tells it
    // apart from a reset.
    EXPECT_EQ(Run({"reset"}, "n\n"), 0);
    EXPECT_EQ(m_Out.str().rfind(prompt, 0), 0u) << m_Out.str();
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
    EXPECT_EQ(Run({"reset"}, ""), 0);  // end of input counts as no
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));

    // Spaces around the answer and its case are ignored.
    EXPECT_EQ(Run({"reset"}, " Y \n"), 0);
    EXPECT_EQ(m_Out.str().rfind(prompt, 0), 0u);
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

TEST_F(DataCommandTest, WrongWordsGetUsage) {
    // In order: no command, a word too many for show, no file, two files, and an option reset does
    // not know.
    for (auto args : std::vector<std::vector<std::string>>{
             {}, {"show", "extra"}, {"import"}, {"import", "a", "b"}, {"reset", "--force"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(m_Err.str().find("usage:"), std::string::npos) << m_Err.str();
        EXPECT_EQ(m_Out.str(), "");
    }
}

TEST_F(DataCommandTest, ImportOverwritesOnlyTheKeysItNames) {
    // Stored as text first, so the import has to replace the type along with the value; "keep" is
    // absent from the file and must survive.
    PlayerPrefs::SetString("Coins", "old");
    PlayerPrefs::SetInt("keep", 1);
    auto file = m_Dir / "in.json";
    TempFolder::WriteFile(file, R"({"Coins":10,"new":"n"})");
    EXPECT_EQ(Run({"import", file.string()}), 0) << m_Err.str();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("new"), "n");
    EXPECT_EQ(Run({"show"}), 0);
    EXPECT_EQ(m_Out.str(), R"({"Coins":10,"keep":1,"new":"n"})"
                           "\n");
}

}  // namespace
