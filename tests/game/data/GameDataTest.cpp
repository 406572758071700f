/*
 * Checks how the GameData record is loaded, repaired, saved and advanced, mostly by comparing it
 * and the store with exact JSON text. A test changes the record through Data(), or plants a
 * document with Stored(), whose restart makes the next Data() call load it. Damaged documents are
 * rows of the BadDocuments() table and share one cycle: load, copy of the original under a second
 * key, one error line, repair, save, second load. Changes in memory reach the store only when
 * something saves them, so a restart drops the rest. Level and task numbers count from 1, while
 * indices into Levels count from 0.
 */
#include <functional>

#include "engine/json/JsonRecord.h"
#include "game/data/GameConstants.h"
#include "game/data/GameData.h"
#include "tests/game/data/DataTest.h"

using engine::PlayerPrefs;

namespace {

// These are macros and not constants because adjacent string literals are joined at compile time,
// which needs literals on both sides.
#define LEVEL_OPEN R"({"IsUnlocked":true,"IsCompleted":false,"SelectedTask":1,"CompletedTasks":0,"MaxTasks":1})"
#define LEVEL_SHUT R"({"IsUnlocked":false,"IsCompleted":false,"SelectedTask":1,"CompletedTasks":0,"MaxTasks":1})"

// Two modes of ten levels with only the first level of each open. It is compared character by
// character with what the record writes, so key order, spacing and number form (0.0 for the float,
// 0 for the integers) must match the writer. A new field or a changed default in the record has to
// be entered here as well.
const std::string kDefaultDocument =
    R"({"Coins":0,"EnvUnlockPercentage":0.0,"IsEnvironmetClaimed":false,"SelectedMode":0,)"
    R"("m_Modes":[{"ModeType":0,"IsUnlocked":true,"IsCompleted":false,"SelectedLevel":1,"MaxLevels":10,)"
    R"("Levels":[)" LEVEL_OPEN "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT
    "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT
    "]},"
    R"({"ModeType":1,"IsUnlocked":true,"IsCompleted":false,"SelectedLevel":1,"MaxLevels":10,)"
    R"("Levels":[)" LEVEL_OPEN "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT
    "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "]}]}";

// Copies of documents that could not be used go under this key with ".unreadable" added.
const std::string kKey = "GameData_PrefsKey";

// The document of a fresh record after change, as this format writes it.
std::string DocumentOf(const std::function<void(GameData&)>& change) {
    // This is a separate instance, so building a document leaves the record behind Data() as it
    // is.
    GameData g;
    change(g);
    return engine::JsonRecord::Write(g);
}

class GameDataTest : public DataTest {
protected:
    // Stores text as the saved progression and starts the game again.
    void Stored(const std::string& text) {
        // The text has to be in the store before the restart. Restart only forgets the loaded
        // record; the load itself happens at the first Data() call after it.
        PlayerPrefs::SetString(kKey, text);
        Restart();
    }
    static GameData& Data() { return GameData::Instance(); }
};

TEST_F(GameDataTest, FirstLaunchLogsNotFoundThenSavesTheDefaultDocument) {
    EXPECT_EQ(Data().Coins, 0);
    // The first access finds no key, says so, and saves the defaults at once, which gives two
    // lines in this order.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{kKey + " ------ Not Found!", kKey + " ------ Saved \n\n " + kDefaultDocument}));
    EXPECT_EQ(PlayerPrefs::GetString(kKey), kDefaultDocument);

    Restart();
    EXPECT_EQ(Data().m_Modes.size(), 2u);
    // A single line here also shows that loading a good document does not save it again.
    EXPECT_EQ(Lines(), (std::vector<std::string>{kKey + " ------ Loaded \n\n " + kDefaultDocument}));
}

TEST_F(GameDataTest, StoredDocumentIsReadBackUnchanged) {
    // The values differ from the defaults so that a field lost on the way would show. Lists of two
    // and three levels are accepted because each agrees with its own MaxLevels. The percentage
    // 33.333332 is a text that reads back to the same float, so writing it again gives the same
    // digits.
    const std::string doc =
        R"({"Coins":1234,"EnvUnlockPercentage":33.333332,"IsEnvironmetClaimed":true,"SelectedMode":1,)"
        R"("m_Modes":[{"ModeType":0,"IsUnlocked":true,"IsCompleted":true,"SelectedLevel":2,"MaxLevels":2,"Levels":[)"
        R"({"IsUnlocked":true,"IsCompleted":true,"SelectedTask":1,"CompletedTasks":0,"MaxTasks":1},)"
        R"({"IsUnlocked":true,"IsCompleted":true,"SelectedTask":1,"CompletedTasks":0,"MaxTasks":1}]},)"
        R"({"ModeType":1,"IsUnlocked":true,"IsCompleted":false,"SelectedLevel":1,"MaxLevels":3,"Levels":[)"
        R"({"IsUnlocked":true,"IsCompleted":false,"SelectedTask":2,"CompletedTasks":1,"MaxTasks":3},)"
        R"({"IsUnlocked":false,"IsCompleted":false,"SelectedTask":1,"CompletedTasks":0,"MaxTasks":1},)"
        R"({"IsUnlocked":false,"IsCompleted":false,"SelectedTask":1,"CompletedTasks":0,"MaxTasks":1}]}]})";
    Stored(doc);
    EXPECT_EQ(Data().Coins, 1234);
    EXPECT_EQ(Data().EnvUnlockPercentage, 33.333332f);
    EXPECT_EQ(Data().SelectedMode, GameModes::Lawn);
    EXPECT_EQ(Data().LevelID(), 1);  // task 2 of Lawn level 1
    GameData::Save();
    EXPECT_EQ(PlayerPrefs::GetString(kKey), doc);
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
    EXPECT_EQ(Lines().back(), kKey + " ------ Saved \n\n " + doc);
}

TEST_F(GameDataTest, LoadedOncePerProcessAndSavedOnlyWhenAsked) {
    Data().Coins = 50;
    // This goes to the store behind the loaded record's back, so it can be seen only after a
    // restart.
    PlayerPrefs::SetString(kKey, DocumentOf([](GameData& g) { g.Coins = 999; }));
    EXPECT_EQ(Data().Coins, 50);  // no second load
    Restart();
    EXPECT_EQ(Data().Coins, 999);  // the 50 was never saved
    Data().Coins = 51;
    GameData::Save();
    Restart();
    EXPECT_EQ(Data().Coins, 51);
}

TEST_F(GameDataTest, DocumentsWrittenEarlierLoad) {
    // Unknown keys anywhere, and keys missing at the top and inside entries.
    Stored(R"({"Coins":7,"Gems":3,"m_Modes":[{"ModeType":0,"SelectedLevel":3,"Levels":[)" LEVEL_OPEN "," LEVEL_OPEN
           "," LEVEL_OPEN "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT
           "," LEVEL_SHUT R"(],"Theme":"dark"},{"ModeType":1,"Levels":[)" LEVEL_OPEN "," LEVEL_SHUT "," LEVEL_SHUT
           "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT "," LEVEL_SHUT
           "]}]}");
    EXPECT_EQ(Data().Coins, 7);
    // A missing key leaves the field at its default and counts as no damage: no error line and no
    // copy put aside. The same goes for MaxLevels inside the mode entry, which stays 10.
    EXPECT_EQ(Data().EnvUnlockPercentage, 0.0f);
    EXPECT_TRUE(Data().m_Modes[0].IsUnlocked);
    EXPECT_EQ(Data().m_Modes[0].MaxLevels, 10);
    EXPECT_EQ(Data().m_Modes[0].SelectedLevel, 3);
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey + ".unreadable"));

    // Leaving m_Modes out altogether is fine and gives the two default modes. An empty m_Modes
    // list is treated as damage instead; see the NoModes row below.
    Stored(R"({"Coins":8})");
    EXPECT_EQ(Data().Coins, 8);
    EXPECT_EQ(Data().m_Modes.size(), 2u);
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
}

TEST_F(GameDataTest, SelectNextLevelWrapsAndIgnoresLocks) {
    ModesData& kitchen = *Data().ActiveMode();
    kitchen.SelectedLevel = 3;
    Data().SelectNextLevel();
    EXPECT_EQ(kitchen.SelectedLevel, 4);
    // Level 4 is index 3. It becomes the selected level although it is still locked.
    EXPECT_FALSE(kitchen.Levels[3].IsUnlocked);

    // From the last level the selection goes back to 1 in the same mode; it does not move on to
    // Lawn.
    kitchen.SelectedLevel = 10;
    Data().SelectNextLevel();
    EXPECT_EQ(kitchen.SelectedLevel, 1);
    EXPECT_EQ(Data().SelectedMode, GameModes::Kitchen);
    EXPECT_EQ(Data().GetMode(GameModes::Lawn)->SelectedLevel, 1);
}

TEST_F(GameDataTest, CompletingLevelsUnlocksTheNextAndFinishesTheMode) {
    // Starts as true so that the check for false proves the call writes its result even when the
    // mode is not finished.
    bool modeCompleted = true;
    Data().ActiveLevelCompleted(modeCompleted);
    ModesData& kitchen = *Data().GetMode(GameModes::Kitchen);
    EXPECT_FALSE(modeCompleted);
    EXPECT_TRUE(kitchen.Levels[0].IsCompleted);
    EXPECT_TRUE(kitchen.Levels[1].IsUnlocked);
    EXPECT_FALSE(kitchen.Levels[2].IsUnlocked);
    EXPECT_EQ(kitchen.SelectedLevel, 1);  // selection is not moved
    EXPECT_FALSE(kitchen.IsCompleted);

    // Jumps to the last level with levels 2 to 9 still not completed. The mode is finished by
    // completing level 10, not by having completed all ten.
    kitchen.SelectedLevel = 10;
    std::vector<bool> unlockedBefore;
    for (auto& l : kitchen.Levels) unlockedBefore.push_back(l.IsUnlocked);
    Data().ActiveLevelCompleted(modeCompleted);
    EXPECT_TRUE(modeCompleted);
    EXPECT_TRUE(kitchen.IsCompleted);
    EXPECT_TRUE(kitchen.Levels[9].IsCompleted);
    // There is no level after the tenth to open, so the locks of levels 1 to 9 must be just as
    // they were before the call.
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(kitchen.Levels[i].IsUnlocked, unlockedBefore[i]) << i;
    EXPECT_EQ(kitchen.SelectedLevel, 10);
    EXPECT_FALSE(Data().GetMode(GameModes::Lawn)->IsCompleted);

    // Nothing of this was saved.
    EXPECT_EQ(PlayerPrefs::GetString(kKey), kDefaultDocument);
}

TEST_F(GameDataTest, LevelWithTasksCompletesWithItsLastTask) {
    Data().SelectedMode = GameModes::Lawn;
    LevelsData& level = *Data().ActiveLevel();
    // With more than one task, a level is played task by task, and LevelID() gives the selected
    // task minus one. With a single task it gives the selected level minus one.
    level.MaxTasks = 3;
    level.SelectedTask = 2;
    EXPECT_EQ(Data().LevelID(), 1);  // the task index, not the level index

    bool modeCompleted = true;
    Data().ActiveLevelCompleted(modeCompleted);
    EXPECT_FALSE(modeCompleted);
    // The count goes from 0 straight to 2, because it takes the number of the selected task and
    // does not add one per call.
    EXPECT_EQ(level.CompletedTasks, 2);
    EXPECT_FALSE(level.IsCompleted);
    EXPECT_FALSE(Data().ActiveMode()->Levels[1].IsUnlocked);

    // While tasks remain, this moves to the next task and stays on the level: task 2 becomes 3, so
    // LevelID() goes from 1 to 2.
    Data().SelectNextLevel();
    EXPECT_EQ(level.SelectedTask, 3);
    EXPECT_EQ(Data().ActiveMode()->SelectedLevel, 1);
    EXPECT_EQ(Data().LevelID(), 2);

    Data().ActiveLevelCompleted(modeCompleted);
    EXPECT_EQ(level.CompletedTasks, 3);
    EXPECT_TRUE(level.IsCompleted);
    EXPECT_TRUE(Data().ActiveMode()->Levels[1].IsUnlocked);

    // After task 3 of 3 the level itself advances, and the finished level's task selection goes
    // back to 1 for the next time it is played.
    Data().SelectNextLevel();
    EXPECT_EQ(level.SelectedTask, 1);
    EXPECT_EQ(Data().ActiveMode()->SelectedLevel, 2);
    EXPECT_EQ(Data().LevelID(), 1);  // level 2, no tasks
}

TEST_F(GameDataTest, RatingPromptOnTheFirstCompletedLevelOnly) {
    bool modeCompleted = false;
    Data().ActiveLevelCompleted(modeCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 1);
    EXPECT_TRUE(m_Log->Contains("ShowFakeRatingPanel requested"));

    m_Log->Clear();
    Data().SelectNextLevel();
    Data().ActiveLevelCompleted(modeCompleted);
    Restart();
    Data().ActiveLevelCompleted(modeCompleted);
    // The three completions count 1, 2, 3 across the restart, because this counter is kept in the
    // store under its own key and not in the record, whose unsaved changes are lost.
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 3);
    EXPECT_FALSE(m_Log->Contains("ShowFakeRatingPanel requested"));
}

TEST_F(GameDataTest, LevelLabel) {
    EXPECT_EQ(GameConstants::levelID(), "Lvl 1");
    Data().ActiveMode()->SelectedLevel = 3;
    EXPECT_EQ(GameConstants::levelID(), "Lvl 3");
    EXPECT_EQ(GameConstants::Char_MaxSelectedCount, 1);
}

// One row of the damage table: the text to store, where the error must point, and what the record
// must hold after repair. The text is also what the copy put aside must equal, byte for byte.
struct BadDocument {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    const char* path;  // where the error log says the trouble was
    std::function<void(GameData&)> check;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadDocument& c, std::ostream* os) {
    *os << c.name;
}

// Changes the first match only, so from has to be unique in the text or come before any other
// match. A missing from is reported as a failure, since the row would otherwise not contain the
// damage it is named for.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto p = text.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    return text.replace(p, from.size(), to);
}

// Rows that a GameData can hold are made with DocumentOf(); wrong types and numbers too large for
// the field are written as text or put in with Replace(). The expected results follow how far the
// damage reaches. Text that cannot be parsed, which includes 1e999 because no double holds it,
// costs the whole record. A wrong type or an integer such as 4294967296 costs only its own field,
// which returns to its default. A number of the right type but out of range is moved to a usable
// value, such as 1000000 tasks to 10 or -3 completed tasks to 0.
std::vector<BadDocument> BadDocuments() {
    std::vector<BadDocument> cases{
        {"NotJson", R"({"Coins":12,)", "(document)",
         [](GameData& g) { EXPECT_EQ(engine::JsonRecord::Write(g), kDefaultDocument); }},
        {"NotAnObject", "[1,2,3]", "(document)",
         [](GameData& g) { EXPECT_EQ(engine::JsonRecord::Write(g), kDefaultDocument); }},
        {"WrongTopLevelType", R"({"Coins":"lots","EnvUnlockPercentage":50.0})", "Coins",
         [](GameData& g) {
             EXPECT_EQ(g.Coins, 0);
             // The bad Coins value must not take its neighbours with it: this field is read after
             // it and is kept.
             EXPECT_EQ(g.EnvUnlockPercentage, 50.0f);
         }},
        {"WrongNestedType",
         Replace(DocumentOf([](GameData& g) {
                     g.Coins = 77;
                     // MaxTasks is an integer and cannot be given a string here, so it gets a
                     // number found nowhere else in the document, which Replace() then swaps for
                     // the string.
                     g.m_Modes[1].Levels[3].MaxTasks = 987654;
                     g.m_Modes[1].Levels[3].IsCompleted = true;
                 }),
                 "987654", "\"three\""),
         "m_Modes[1].Levels[3].MaxTasks",
         [](GameData& g) {
             EXPECT_EQ(g.Coins, 77);
             EXPECT_EQ(g.m_Modes[1].Levels[3].MaxTasks, 1);
             // The rest of the same level entry survives the one bad field.
             EXPECT_TRUE(g.m_Modes[1].Levels[3].IsCompleted);
         }},
        {"MissingMode", DocumentOf([](GameData& g) {
             g.Coins = 40;
             // Lawn is dropped. The repair must add it again with its ten levels and leave
             // Kitchen's selection and completed levels alone.
             g.m_Modes.pop_back();
             g.m_Modes[0].SelectedLevel = 4;
             for (int i = 0; i < 3; ++i) g.m_Modes[0].Levels[i].IsCompleted = true;
         }),
         "m_Modes",
         [](GameData& g) {
             EXPECT_EQ(g.Coins, 40);
             // A failed ASSERT leaves only this lambda, not the test that called it; it is here to
             // stop the next line from using a null pointer.
             ASSERT_NE(g.GetMode(GameModes::Lawn), nullptr);
             EXPECT_EQ(g.GetMode(GameModes::Lawn)->Levels.size(), 10u);
             EXPECT_EQ(g.GetMode(GameModes::Kitchen)->SelectedLevel, 4);
             EXPECT_TRUE(g.GetMode(GameModes::Kitchen)->Levels[2].IsCompleted);
         }},
        {"NoModes", DocumentOf([](GameData& g) { g.m_Modes.clear(); }), "m_Modes",
         [](GameData& g) { EXPECT_EQ(engine::JsonRecord::Write(g), kDefaultDocument); }},
        {"NoLevels", DocumentOf([](GameData& g) { g.m_Modes[1].Levels.clear(); }), "m_Modes[1].Levels",
         [](GameData& g) { EXPECT_EQ(engine::JsonRecord::Write(g), kDefaultDocument); }},
        {"ShortListAfterCompletedLevel", DocumentOf([](GameData& g) {
             auto& k = g.m_Modes[0];
             // MaxLevels stays 10 while the list is cut to two, so eight levels have to be added.
             // Level 2 is completed, and completing a level opens the next, so the added level 3
             // must come back open and level 4 shut.
             k.Levels.resize(2);
             k.Levels[1] = LevelsData(true, 1);
             k.Levels[1].IsCompleted = true;
         }),
         "m_Modes[0].Levels",
         [](GameData& g) {
             auto& k = g.m_Modes[0];
             ASSERT_EQ(k.Levels.size(), 10u);
             EXPECT_TRUE(k.Levels[2].IsUnlocked);  // earned by completing level 2
             EXPECT_FALSE(k.Levels[3].IsUnlocked);
         }},
        {"ShortLevelList", DocumentOf([](GameData& g) {
             auto& k = g.m_Modes[0];
             k.Levels.resize(4);
             // Levels 1 to 3 are completed and level 4 is open but not completed. The last entry
             // left has therefore earned nothing further, and the added level 5 must be shut,
             // unlike in the row above.
             for (int i = 0; i < 3; ++i) k.Levels[i] = LevelsData(true, 1), k.Levels[i].IsCompleted = true;
             k.Levels[3].IsUnlocked = true;
             k.SelectedLevel = 4;
         }),
         "m_Modes[0].Levels",
         [](GameData& g) {
             auto& k = g.m_Modes[0];
             ASSERT_EQ(k.Levels.size(), 10u);
             EXPECT_EQ(k.MaxLevels, 10);
             // Level 4 still exists in the repaired list, so the selection is kept and not reset
             // to 1.
             EXPECT_EQ(k.SelectedLevel, 4);
             EXPECT_TRUE(k.Levels[2].IsCompleted);
             EXPECT_TRUE(k.Levels[3].IsUnlocked);
             EXPECT_FALSE(k.Levels[4].IsUnlocked);
             EXPECT_EQ(k.Levels[9].MaxTasks, 1);
         }},
        {"MaxLevelsZero", DocumentOf([](GameData& g) { g.m_Modes[1].MaxLevels = 0; }), "m_Modes[1].MaxLevels",
         [](GameData& g) { EXPECT_EQ(g.m_Modes[1].MaxLevels, 10); }},
        {"SelectedLevelTooHigh", DocumentOf([](GameData& g) { g.m_Modes[0].SelectedLevel = 11; }),
         "m_Modes[0].SelectedLevel", [](GameData& g) { EXPECT_EQ(g.m_Modes[0].SelectedLevel, 10); }},
        {"SelectedLevelZero", DocumentOf([](GameData& g) { g.m_Modes[1].SelectedLevel = 0; }),
         "m_Modes[1].SelectedLevel", [](GameData& g) { EXPECT_EQ(g.m_Modes[1].SelectedLevel, 1); }},
        {"SelectedTaskTooHigh", DocumentOf([](GameData& g) {
             g.m_Modes[0].Levels[0].MaxTasks = 3;
             // Task 5 of 3 is brought down to 3, the nearest task that exists, and not back to the
             // default of 1.
             g.m_Modes[0].Levels[0].SelectedTask = 5;
         }),
         "m_Modes[0].Levels[0].SelectedTask", [](GameData& g) { EXPECT_EQ(g.m_Modes[0].Levels[0].SelectedTask, 3); }},
        {"MaxTasksZero", DocumentOf([](GameData& g) { g.m_Modes[1].Levels[6].MaxTasks = 0; }),
         "m_Modes[1].Levels[6].MaxTasks", [](GameData& g) { EXPECT_EQ(g.m_Modes[1].Levels[6].MaxTasks, 1); }},
        {"UnknownSelectedMode", DocumentOf([](GameData& g) { g.SelectedMode = GameModes(7); }), "SelectedMode",
         [](GameData& g) { EXPECT_EQ(g.SelectedMode, GameModes::Kitchen); }},
        // Counts and lists are held to what the content has: ten levels a mode.
        {"MaxLevelsAtTheIntegerLimit", DocumentOf([](GameData& g) { g.m_Modes[0].MaxLevels = 2147483647; }),
         "m_Modes[0].MaxLevels",
         [](GameData& g) {
             EXPECT_EQ(g.m_Modes[0].MaxLevels, 10);
             EXPECT_EQ(g.m_Modes[0].Levels.size(), 10u);
         }},
        {"MoreLevelsThanTheContent", DocumentOf([](GameData& g) {
             auto& k = g.m_Modes[1];
             // The count, the list and the selection all go past ten here. All three are cut back,
             // yet the error names only MaxLevels, since a load logs one line for the first
             // trouble it meets.
             k.Levels.resize(12, LevelsData(true, 1));
             k.MaxLevels = 12;
             k.SelectedLevel = 12;
             k.Levels[4].IsCompleted = true;
         }),
         "m_Modes[1].MaxLevels",
         [](GameData& g) {
             auto& k = g.m_Modes[1];
             EXPECT_EQ(k.MaxLevels, 10);
             EXPECT_EQ(k.Levels.size(), 10u);
             EXPECT_EQ(k.SelectedLevel, 10);
             // The list is shortened at its end, so progress in the first ten levels stays.
             EXPECT_TRUE(k.Levels[4].IsCompleted);
             EXPECT_EQ(g.LevelID(), 0);  // Kitchen is active; its level 1 still plays
         }},
        {"LevelListLongerThanMaxLevels", DocumentOf([](GameData& g) { g.m_Modes[0].MaxLevels = 4; }),
         "m_Modes[0].Levels", [](GameData& g) { EXPECT_EQ(g.m_Modes[0].Levels.size(), 4u); }},
        {"MaxTasksBeyondTheContent", DocumentOf([](GameData& g) { g.m_Modes[0].Levels[0].MaxTasks = 1000000; }),
         "m_Modes[0].Levels[0].MaxTasks", [](GameData& g) { EXPECT_EQ(g.m_Modes[0].Levels[0].MaxTasks, 10); }},
        {"NegativeCompletedTasks", DocumentOf([](GameData& g) { g.m_Modes[1].Levels[2].CompletedTasks = -3; }),
         "m_Modes[1].Levels[2].CompletedTasks",
         [](GameData& g) { EXPECT_EQ(g.m_Modes[1].Levels[2].CompletedTasks, 0); }},
        {"NegativeCoins", DocumentOf([](GameData& g) { g.Coins = -2147483647 - 1; }), "Coins",
         [](GameData& g) { EXPECT_EQ(g.Coins, 0); }},
        {"PercentageAboveFull", DocumentOf([](GameData& g) { g.EnvUnlockPercentage = 3.0e38f; }), "EnvUnlockPercentage",
         [](GameData& g) { EXPECT_EQ(g.EnvUnlockPercentage, 100.0f); }},
        {"RepeatedMode", DocumentOf([](GameData& g) {
             g.Coins = 5;
             // The second Kitchen entry lands at index 2, which is the path the error must name.
             // The repair removes that entry and keeps the two before it.
             g.m_Modes.push_back(g.m_Modes[0]);
         }),
         "m_Modes[2]",
         [](GameData& g) {
             EXPECT_EQ(g.m_Modes.size(), 2u);
             EXPECT_EQ(g.Coins, 5);
         }},
        {"CoinsBeyondTheIntegerRange", Replace(kDefaultDocument, R"("Coins":0)", R"("Coins":4294967296)"), "Coins",
         [](GameData& g) { EXPECT_EQ(g.Coins, 0); }},
        {"NumberBeyondDouble", Replace(kDefaultDocument, R"("Coins":0)", R"("Coins":1e999)"), "(document)",
         [](GameData& g) { EXPECT_EQ(engine::JsonRecord::Write(g), kDefaultDocument); }},
        {"HugeString", Replace(kDefaultDocument, R"("Coins":0)", "\"Coins\":\"" + std::string(4u << 20, 'c') + "\""),
         "Coins", [](GameData& g) { EXPECT_EQ(g.Coins, 0); }},
    };
    return cases;
}

// WithParamInterface adds GetParam() to the existing fixture, so each row runs as a separate test
// with its own store and log.
class GameDataBadDocumentTest : public GameDataTest, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(GameDataBadDocumentTest, IsKeptAsideRepairedAndSaved) {
    const BadDocument& c = GetParam();
    Stored(c.text);
    // This first access does all the work under test: it loads the text, puts the copy aside,
    // logs, repairs and saves.
    GameData& g = Data();

    EXPECT_EQ(PlayerPrefs::GetString(kKey + ".unreadable"), c.text);
    auto errors = Lines(engine::LogLevel::Error);
    // Exactly one line is expected, however many fields the repair had to touch.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(kKey), std::string::npos) << errors[0];
    // The colon and space after the path keep a short path from matching a longer one: "m_Modes: "
    // is not found in "m_Modes[0].Levels: ".
    EXPECT_NE(errors[0].find(std::string(c.path) + ": "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(kKey + ".unreadable"), std::string::npos) << errors[0];
    c.check(g);

    // The repaired record is what the store holds now, and it loads cleanly.
    std::string repaired = engine::JsonRecord::Write(g);
    // The test never calls Save(), so the load itself must have written the repaired record.
    EXPECT_EQ(PlayerPrefs::GetString(kKey), repaired);
    // A repair must be final. If one corrected value broke another rule, this second load would
    // change the record again or log another error.
    Restart();
    EXPECT_EQ(engine::JsonRecord::Write(Data()), repaired);
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
    // Finding the active level needs the selected mode, the selected level and the list to agree,
    // so each row ends with a record that can be played.
    EXPECT_NE(Data().ActiveLevel(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GameDataBadDocumentTest, ::testing::ValuesIn(BadDocuments()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, IntegerUnderTheKeyIsKeptAsideToo) {
    PlayerPrefs::SetInt(kKey, 5);
    Restart();
    EXPECT_EQ(engine::JsonRecord::Write(Data()), kDefaultDocument);
    // The copy keeps the type it was stored with, so it is read as an integer and not as text.
    EXPECT_EQ(PlayerPrefs::GetInt(kKey + ".unreadable"), 5);
    EXPECT_EQ(PlayerPrefs::GetString(kKey), kDefaultDocument);
}

// Values SQLite can hold but the game never writes: a copy is kept, the key is written again as text.
TEST_F(GameDataTest, StoredValuesThatAreNotTextAreKeptAside) {
    using Foreign = engine::PreferenceStore::Foreign;
    const std::string earned = DocumentOf([](GameData& g) { g.Coins = 321; });
    // The JSON goes in as raw bytes; the last two members are for the real and integer kinds and
    // play no part here.
    Foreign blob{Foreign::Kind::Blob, earned, 0.0, 0};
    ASSERT_TRUE(PlayerPrefs::SetMany({{kKey, blob}}));
    Restart();
    EXPECT_EQ(Data().Coins, 321);  // a BLOB holding a good document is read
    // Compares the value with its kind, so a copy turned into text would fail even with the same
    // bytes.
    EXPECT_EQ(PlayerPrefs::Get(kKey + ".unreadable"), engine::PreferenceStore::Value(blob));
    EXPECT_EQ(PlayerPrefs::GetString(kKey), earned);

    for (Foreign other :
         {Foreign{Foreign::Kind::Real, "", 12.5, 0}, Foreign{Foreign::Kind::WideInteger, "", 0.0, 1LL << 40}}) {
        // Clears the copy left by the pass before. Otherwise ".unreadable" would be taken, and
        // this pass's copy would go under the next free name and not where the check looks.
        PlayerPrefs::DeleteAll();
        ASSERT_TRUE(PlayerPrefs::SetMany({{kKey, other}}));
        Restart();
        EXPECT_EQ(engine::JsonRecord::Write(Data()), kDefaultDocument);
        EXPECT_EQ(PlayerPrefs::Get(kKey + ".unreadable"), engine::PreferenceStore::Value(other));
    }
}

// Stored counters at the 32-bit limit stay there instead of wrapping (UBSan stops on the overflow).
TEST_F(GameDataTest, CountersAtTheLimitStayThere) {
    PlayerPrefs::SetInt("rateUs", 2147483647);
    bool modeCompleted = false;
    // Each completed level adds one to the counter, so this call would step past the largest
    // 32-bit integer.
    Data().ActiveLevelCompleted(modeCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 2147483647);
}

TEST_F(GameDataTest, EarlierUnreadableCopiesAreNeverOverwritten) {
    PlayerPrefs::SetString(kKey + ".unreadable", "first");
    PlayerPrefs::SetString(kKey + ".unreadable.2", "second");
    // Not valid JSON, so it must be put aside. With the plain name and ".2" taken, the next free
    // one is ".3".
    Stored("third");
    // Called only for its effect: without this access nothing is loaded, and no copy is made.
    Data();
    EXPECT_EQ(PlayerPrefs::GetString(kKey + ".unreadable"), "first");
    EXPECT_EQ(PlayerPrefs::GetString(kKey + ".unreadable.2"), "second");
    EXPECT_EQ(PlayerPrefs::GetString(kKey + ".unreadable.3"), "third");
    // The log must name the key really used, so that the copy can be found among the earlier ones.
    EXPECT_TRUE(m_Log->Contains(kKey + ".unreadable.3"));
}

}  // namespace
