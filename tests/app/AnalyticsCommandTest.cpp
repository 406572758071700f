/*
 * Tests the analytics command at three levels: the summary function on a prepared folder, the
 * command-line parser, and the finished executable. WriteFixture supplies the recorded files for
 * the first and last of these, and the expected numbers follow from its lines, so fixture and
 * expectations must change together. Each test that needs files works in a TempFolder of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/AnalyticsCommand.h"
#include "app/CommandLine.h"
#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

namespace {

// A few lines of each analytics file, as the services write them, with two broken ones.
void WriteFixture(const TempFolder& dir) {
    std::filesystem::create_directories(dir / "analytics");
    TempFolder::WriteFile(dir / "analytics/metrics.jsonl",
                          R"({"t":1.0,"call":"report_event","name":"GameData","params":"{\"Progression\":{\"Lvl_1\":\"Start\"}}"})" "\n"
                          R"({"t":2.0,"call":"report_event","name":"GameData","params":"{\"Progression\":{\"Lvl_1\":\"Fail\"}}"})" "\n"
                          R"({"t":2.5,"call":"report_event","name":"GameData","params":"{\"Progression\":{\"Lvl_1\":\"Restart\"}}"})" "\n"
                          R"({"t":3.0,"call":"report_event","name":"GameData","params":"{\"Progression\":{\"Lvl_1\":\"Complete\"}}"})" "\n"
                          R"({"t":3.5,"call":"report_event","name":"GameData","params":"{\"Progression\":{\"Lvl_10\":\"Start\"}}"})" "\n"
                          R"({"t":3.6,"call":"report_event","name":"GameData","params":"{\"Progression\":{\"Lvl_2\":\"Start\"}}"})" "\n"
                          R"({"t":4.0,"call":"ad_request","placement":"GamePlay_DoubleCoins"})" "\n"
                          R"({"t":4.1,"call":"ad_request","placement":"GamePlay_DoubleCoins"})" "\n"
                          "this is not json\n"
                          R"({"t":5.0,"call":"report_event","name":"Placements","params":"{\"Rewarded\":\"GamePlay_DoubleCoins\"}"})" "\n"
                          R"({"t":5.0,"call":"report_ad_revenue","revenue":0.0015,"currency":"USD","ad_type":"rewarded","network":"Admob_Native","ad_unit":"u","placement":"gameplay_doublecoins"})" "\n"
                          R"({"t":6.0,"call":"report_ad_revenue","revenue":0.0005,"currency":"USD","ad_type":"banner","network":"AppLovin","ad_unit":"b","placement":null})" "\n"
                          R"({"t":6.5,"call":"report_ad_revenue","revenue":"lots","network":"AppLovin","ad_type":"banner"})" "\n"
                          R"({"t":7.0,"call":"report_event","name":"Extras","params":"{\"Rate\":\"4\"}"})" "\n"
                          R"({"t":7.1,"call":"report_event","name":"Extras","params":"{\"Monetization\":{\"InternetPopup\":\"Show\"}}"})" "\n"
                          R"({"t":7.2,"call":"report_event","name":"Extras","params":"{\"Monetization\":{\"InternetPopup\":\"Show\"}}"})" "\n"
                          R"({"t":8.0,"call":"report_error","condition":"Dispatcher","message":"boom"})" "\n");
    // Here params is a real JSON object, unlike the quoted text in metrics.jsonl, so the command
    // has to read both forms.
    TempFolder::WriteFile(dir / "analytics/firebase.jsonl",
                          R"({"t":0.5,"call":"set_consent","consent":{"ad_storage":"granted"}})" "\n"
                          R"({"t":5.0,"call":"log_event","name":"ad_impression","params":{"ad_platform":"Admob","ad_source":"Admob_Native","value":0.0015}})" "\n");
    TempFolder::WriteFile(dir / "analytics/attribution.jsonl",
                          R"({"t":5.0,"call":"track_ad_revenue","source":"admob_sdk","revenue":0.0015,"currency":"USD"})" "\n");
}

// Most checks look for a fragment, which leaves the rest of the report free to change; spaces
// inside a fragment still pin the column layout.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(AnalyticsCommand, SummarisesTheFilesAndNamesTheLinesItSkips) {
    TempFolder dir;
    WriteFixture(dir);
    // Two streams keep the report apart from the complaints. Skipped lines do not make the command
    // fail, so the result is 0 despite the two broken ones.
    std::ostringstream out, err;
    EXPECT_EQ(RunAnalyticsCommand(dir.Path().string(), out, err), 0);
    const std::string o = out.str();

    EXPECT_EQ(err.str(), "analytics/metrics.jsonl:9: not a JSON object; line skipped\n"
                         "analytics/metrics.jsonl:13: a revenue record needs \"revenue\" (a number), \"network\" and "
                         "\"ad_type\"; line skipped\n");
    // Level 1: one each; levels in number order.
    EXPECT_TRUE(Has(o, "  Lvl_1                        1          1      1         1\n")) << o;
    // Sorted as text, Lvl_10 would come before Lvl_2. If Lvl_2 were absent, find would give npos,
    // the largest value, and the check would fail too.
    EXPECT_LT(o.find("Lvl_2 "), o.find("Lvl_10 ")) << o;
    // The row joins several kinds of record: 2 comes from the two ad_request lines, Rewarded 1
    // from the Placements event, and 0.001500 from a revenue record that spells the placement in
    // lower case. Names must therefore be matched without regard to case.
    EXPECT_TRUE(Has(o, "  GamePlay_DoubleCoins                      2           1     1     0.001500  Rewarded 1\n")) << o;
    EXPECT_TRUE(Has(o, "  Admob_Native                 1     0.001500  rewarded 1\n")) << o;
    // 0.0015 + 0.0005 = 0.002 over two records. The banner record counts although its placement is
    // null; the one with "lots" does not.
    EXPECT_TRUE(Has(o, "  all                          2     0.002000\n")) << o;
    EXPECT_TRUE(Has(o, "Extras: Monetization / InternetPopup")) << o;
    // The two InternetPopup lines are identical apart from their time and must be counted, not
    // merged.
    EXPECT_TRUE(Has(o, "Show 2")) << o;
    EXPECT_TRUE(Has(o, "Extras: Rate")) << o;
    // The name shown is the event's ad_source, Admob_Native, and not its ad_platform, Admob.
    EXPECT_TRUE(Has(o, "Firebase ad_impression events: Admob_Native 1")) << o;
    EXPECT_TRUE(Has(o, "Firebase consent: ad_storage granted")) << o;
    EXPECT_TRUE(Has(o, "admob_sdk 1 records 0.001500 USD")) << o;
    EXPECT_TRUE(Has(o, "Errors reported: Dispatcher 1")) << o;
    // The total agrees with the two complaints on the error stream.
    EXPECT_TRUE(Has(o, "2 lines skipped")) << o;
}

TEST(AnalyticsCommand, NothingRecordedYetAndAMissingFolder) {
    TempFolder dir;
    std::ostringstream out, err;
    // An existing but empty folder is a normal state and gives 0; only a folder that does not
    // exist gives 1.
    EXPECT_EQ(RunAnalyticsCommand(dir.Path().string(), out, err), 0);
    EXPECT_TRUE(Has(out.str(), "No analytics recorded")) << out.str();
    EXPECT_EQ(RunAnalyticsCommand((dir / "missing").string(), out, err), 1);
    EXPECT_TRUE(Has(err.str(), "no data folder")) << err.str();
    // The command only reads, so asking about a missing folder must not create it.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(AnalyticsCommand, TheCommandLineTakesTheDataFolderEitherSideAndNothingThatPlays) {
    EXPECT_TRUE(ParseCommandLine({"analytics", "--data-dir", "/tmp/x"}).options.analytics);
    // The option stands before the command here and after it in the previous check; both orders
    // have to work.
    EXPECT_EQ(ParseCommandLine({"--data-dir", "/tmp/x", "analytics"}).options.dataDir, "/tmp/x");
    // An option for playing is refused with a message that names it, instead of being ignored.
    EXPECT_EQ(ParseCommandLine({"analytics", "--headless"}).error, "option --headless does not go with the analytics command");
    // Extra words after the command are an error as well; the wording is left open.
    EXPECT_FALSE(ParseCommandLine({"analytics", "data", "show"}).error.empty());
}

TEST(AnalyticsCommand, TheExecutablePrintsTheSummary) {
    TempFolder dir;
    WriteFixture(dir);
    // Covers what the direct calls above cannot: that the built program passes its arguments to
    // the command, returns its result as the exit code and keeps the two output streams apart.
    const BlendinRun run = RunBlendin({"--data-dir", dir.Path().string(), "analytics"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "Progression funnel")) << run.out;
    EXPECT_TRUE(Has(run.err, "analytics/metrics.jsonl:9:")) << run.err;
}

}  // namespace
