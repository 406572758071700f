/*
 * Runs the real program headless on fresh data folders and checks both its output lines and what
 * it leaves in the store. The helpers at the top assemble the three first-launch documents as
 * exact text, so key order and number format such as 0.0 count as much as the values. The store is
 * read back through a separate data show run. One test stops at the menu with zero levels, the
 * other has the bot play two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/RunBlendin.h"
#include "tests/engine/store/TempFolder.h"

namespace {

// The first-launch documents, spelled out as the store keeps them.
std::string Level(bool unlocked) {
    return std::string("{\"IsUnlocked\":") + (unlocked ? "true" : "false") +
           ",\"IsCompleted\":false,\"SelectedTask\":1,\"CompletedTasks\":0,\"MaxTasks\":1}";
}
// Ten levels of which only the first, i == 0, is unlocked; the comma goes before every level but
// the first, so the array has no trailing one.
std::string Mode(int type) {
    std::string levels;
    for (int i = 0; i < 10; ++i) levels += (i ? "," : "") + Level(i == 0);
    return "{\"ModeType\":" + std::to_string(type) +
           ",\"IsUnlocked\":true,\"IsCompleted\":false,\"SelectedLevel\":1,\"MaxLevels\":10,\"Levels\":[" + levels +
           "]}";
}
// Compared character by character, so the spelling IsEnvironmetClaimed has to stay exactly as it
// is.
const std::string kGameData =
    "{\"Coins\":0,\"EnvUnlockPercentage\":0.0,\"IsEnvironmetClaimed\":false,\"SelectedMode\":0,"
    "\"m_Modes\":[" +
    Mode(0) + "," + Mode(1) + "]}";
// The ad count fills both fields, because on a first launch none of the required ads has been
// watched.
std::string Character(bool owned, bool onAd, int ads) {
    return std::string("{\"Unlocked\":") + (owned ? "true" : "false") + ",\"UnlockOnAd\":" + (onAd ? "true" : "false") +
           ",\"LeftAdCount\":" + std::to_string(ads) + ",\"MaxAdCount\":" + std::to_string(ads) + "}";
}
// Twelve characters: two owned, then locked ones that alternate between no ad and an ad unlock,
// with counts 1, 1, 2, 2, 2. Position in the list matters.
const std::string kCharacters =
    "{\"SelectedCharacters\":[0],\"AllCharacter\":[" + Character(true, false, 0) + "," + Character(true, false, 0) +
    "," + Character(false, false, 0) + "," + Character(false, true, 1) + "," + Character(false, false, 0) + "," +
    Character(false, true, 1) + "," + Character(false, false, 0) + "," + Character(false, true, 2) + "," +
    Character(false, false, 0) + "," + Character(false, true, 2) + "," + Character(false, false, 0) + "," +
    Character(false, true, 2) + "]}";
// Must stay above kMonsters, since constants in one file are initialised from top to bottom and
// kMonsters copies this text.
const std::string kLocked = "{\"IsFree\":false,\"IsUnlocked\":false,\"UnlockingPercentage\":0.0,\"IsClaimed\":false}";
const std::string kMonsters =
    "{\"SelectedMonster\":0,\"AllMonsters\":[{\"IsFree\":true,\"IsUnlocked\":true,"
    "\"UnlockingPercentage\":100.0,\"IsClaimed\":true}," +
    kLocked + "," + kLocked + "," + kLocked + "," + kLocked + "]}";

// Parses without exceptions, so unreadable output gives a discarded value that is not an object.
// Only EXPECT works here, because ASSERT needs a function returning void.
nlohmann::json Store(const TempFolder& dir) {
    const BlendinRun shown = RunBlendin({"--data-dir", dir.Path().string(), "data", "show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    return nlohmann::json::parse(shown.out, nullptr, false);
}

// A fresh install run to the menu: the bot accepts the policy on the splash and the menu's first
// frame has written the three first documents.
TEST(MenuRun, LevelsZeroGoesFromTheSplashToTheMenuAndLeavesTheFirstLaunchDocuments) {
    TempFolder dir;
    const BlendinRun run =
        RunBlendin({"--headless", "--levels", "0", "--data-dir", dir.Path().string(), "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Matches the start only and stops before the wall-clock figure, which differs from run to
    // run.
    EXPECT_EQ(run.out.rfind("{\"levels\":0,\"won\":0,\"lost\":0,\"coins\":0,\"sim_s\":0.0,\"wall_s\":", 0), 0u)
        << run.out;
    // A single line means the summary alone, with no level played.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;

    const nlohmann::json store = Store(dir);
    // Needed before the lookups below, as value() throws on anything but an object.
    ASSERT_TRUE(store.is_object());
    // The default -1 turns a missing key into a failed comparison.
    EXPECT_EQ(store.value("PrivacyPolicy", -1), 1);
    EXPECT_EQ(store.value("GameData_PrefsKey", ""), kGameData);
    EXPECT_EQ(store.value("CharactersData_PrefsKey", ""), kCharacters);
    EXPECT_EQ(store.value("MonsterData_PrefsKey", ""), kMonsters);

    // Another launch reads them back and writes nothing new.
    const BlendinRun again = RunBlendin({"--headless", "--levels", "0", "--data-dir", dir.Path().string()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Store(dir), store);
}

// The whole loop with the bot: splash, menu, level, end panel, back to the menu or the level again.
TEST(MenuRun, TheBotPlaysLevelsThroughTheMenu) {
    TempFolder dir;
    const BlendinRun run =
        RunBlendin({"--headless", "--levels", "2", "--data-dir", dir.Path().string(), "--seed", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    int levels = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        // Only level lines carry "n", so the summary is skipped; the numbers must run 1, 2 without
        // a gap.
        if (j.contains("n")) {
            EXPECT_EQ(j["n"], ++levels) << line;
        }
    }
    EXPECT_EQ(levels, 2) << run.out;
    EXPECT_EQ(Store(dir).value("PrivacyPolicy", -1), 1);
}

}  // namespace
