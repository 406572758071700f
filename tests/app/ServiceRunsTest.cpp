/*
 * Plays short headless runs of the built game under different consent, remote settings and network
 * options, and judges them by exit code, printed lines and what they leave in the data folder.
 * Every test makes a folder of its own, hands it over with --data-dir and removes it at the end.
 * Where the save matters, a second process reads it back once the first has exited, so the checks
 * see what was really stored and not what was in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RunBlendin.h"

namespace {

// The process id keeps test processes that run side by side apart; within one process the name has
// to differ from test to test. Leftovers of an earlier process with the same id are removed first,
// since an old save would change the run.
std::filesystem::path FreshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("blendin-services-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string Stored(const std::filesystem::path& dir) {
    return RunBlendin({"data", "show", "--data-dir", dir.string()}).out;
}

TEST(ServiceRuns, InTheEeaTheConsentIsAskedStoredAndTheGameStillPlaysAndPays) {
    const auto dir = FreshFolder("eea");
    const BlendinRun run = RunBlendin({"--headless", "--levels", "1", "--consent-region", "eea", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"levels\":1"), std::string::npos) << run.out;
    // The brace is part of the pattern, so coins must stay the last field of its object for this
    // check to catch a zero.
    EXPECT_EQ(run.out.find("\"coins\":0}"), std::string::npos) << run.out;  // it paid
    const std::string keys = Stored(dir);
    EXPECT_NE(keys.find("\"IABTCF_gdprApplies\":1"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"IABTCF_PurposeConsents\":\""), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"UMP_initializeAds\":1"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"UMP_isEurArea\":1"), std::string::npos) << keys;
    std::filesystem::remove_all(dir);
}

TEST(ServiceRuns, AFailingConsentServiceAndABrokenRemoteFileLeaveTheGameGoing) {
    const auto dir = FreshFolder("broken");
    const auto file = dir / "remote.json";
    // The text stops inside the inner object, so it cannot be parsed. The temporary stream closes,
    // and so flushes, the file at the end of this statement, before the game opens it.
    std::ofstream(file) << "{\"AdsSettings\": {";
    const BlendinRun run = RunBlendin({"--headless", "--levels", "1", "--consent-fail", "--remote-config", file.string(),
                                       "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"levels\":1"), std::string::npos);
    // One clear line names the file; nothing else is said.
    EXPECT_NE(run.err.find("remote.json: not valid JSON"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    const std::string keys = Stored(dir);
    EXPECT_NE(keys.find("\"UMP_initializeAds\":1"), std::string::npos) << keys;
    // The backslash is in the output itself: the settings are kept as a JSON string inside the
    // save's JSON, which escapes their quotes.
    EXPECT_NE(keys.find("NextInterstitialDelay\\\":10"), std::string::npos) << keys;  // the defaults stand
    // The consent error went to the monetization log, and the ads still started.
    std::ifstream log(dir / "monetization.log");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("Consent UpdateError : "), std::string::npos) << lines;
    EXPECT_NE(lines.find("Initializing Admob"), std::string::npos) << lines;
    std::filesystem::remove_all(dir);
}

TEST(ServiceRuns, AGoodRemoteFileBecomesTheStoredSettings) {
    const auto dir = FreshFolder("good");
    const auto file = dir / "remote.json";
    std::ofstream(file) << R"({"AdsSettings": {"NextInterstitialDelay": 30, "ShowInternetPopup": false}})";
    const BlendinRun run = RunBlendin({"--headless", "--levels", "0", "--remote-config", file.string(), "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string keys = Stored(dir);
    // The default, seen in the broken file's test, is 10, so 30 can only have come from the file.
    EXPECT_NE(keys.find("NextInterstitialDelay\\\":30"), std::string::npos) << keys;
    EXPECT_NE(keys.find("ShowInternetPopup\\\":false"), std::string::npos) << keys;
    std::filesystem::remove_all(dir);
}

TEST(ServiceRuns, AnOfflineRunHeldByTheNoInternetPopupSaysSo) {
    const auto dir = FreshFolder("offline");
    const BlendinRun run = RunBlendin({"--headless", "--levels", "1", "--offline", "--data-dir", dir.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "") << "no level was played";
    // The pattern begins after the number, so the length of the wait is not pinned, while the
    // newline pins the end of the sentence.
    EXPECT_NE(run.err.find(" s: the run is offline (--offline) and the no-internet popup waits for the network to "
                           "return\n"),
              std::string::npos)
        << run.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
