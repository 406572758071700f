/*
 * Checks how the character and monster rosters are stored, changed and repaired. Apart from a
 * small check of the specs' names, the tests fetch a roster through Instance and compare its
 * fields, or the text under its PlayerPrefs key, with expected values, often the two default
 * documents built first. Restart stands between writing and reading back, so that what follows
 * shows what reached the store. Damaged documents share one parameterised test: each is stored,
 * read, checked against its expected repair, and read once more to show that the repaired text
 * holds.
 */
#include <functional>

#include "engine/json/JsonRecord.h"
#include "game/data/CharacterSpecs.h"
#include "game/data/CharactersData.h"
#include "game/data/MonsterData.h"
#include "game/data/MonsterSpecs.h"
#include "tests/game/data/DataTest.h"

using engine::PlayerPrefs;

namespace {

// The entry kinds are macros because neighbouring string literals join into one at compile time; a
// std::string could not stand between two raw literals like this.
#define OWNED R"({"Unlocked":true,"UnlockOnAd":false,"LeftAdCount":0,"MaxAdCount":0})"
#define COINS R"({"Unlocked":false,"UnlockOnAd":false,"LeftAdCount":0,"MaxAdCount":0})"
#define ADS1 R"({"Unlocked":false,"UnlockOnAd":true,"LeftAdCount":1,"MaxAdCount":1})"
#define ADS2 R"({"Unlocked":false,"UnlockOnAd":true,"LeftAdCount":2,"MaxAdCount":2})"

// Twelve entries, compared as exact text, so field order and number format count. Positions matter
// too: 0 and 1 are owned, 3 and 5 need one ad, and 7, 9 and 11 need two. The first "LeftAdCount":2
// is therefore entry 7, which the damaged cases below rely on.
const std::string kCharactersDocument =
    R"({"SelectedCharacters":[0],"AllCharacter":[)" OWNED "," OWNED "," COINS "," ADS1 "," COINS "," ADS1 "," COINS
    "," ADS2 "," COINS "," ADS2 "," COINS "," ADS2 "]}";

#define LOCKED_MONSTER R"({"IsFree":false,"IsUnlocked":false,"UnlockingPercentage":0.0,"IsClaimed":false})"
// Five entries, of which only the first is unlocked. The first "UnlockingPercentage":0.0 belongs
// to entry 1 and the only 100.0 to entry 0, which decides the paths that the damaged cases expect.
const std::string kMonstersDocument =
    R"({"SelectedMonster":0,"AllMonsters":[{"IsFree":true,"IsUnlocked":true,"UnlockingPercentage":100.0,"IsClaimed":true},)" LOCKED_MONSTER
    "," LOCKED_MONSTER "," LOCKED_MONSTER "," LOCKED_MONSTER "]}";

// Changes only the first occurrence of from, which must be present: with no match the position is
// npos, and std::string::replace throws std::out_of_range for it.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto p = text.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    return text.replace(p, from.size(), to);
}

using RostersTest = DataTest;

TEST_F(RostersTest, FirstCreationDocuments) {
    CharactersData::Instance();
    MonsterData::Instance();
    EXPECT_EQ(PlayerPrefs::GetString("CharactersData_PrefsKey"), kCharactersDocument);
    EXPECT_EQ(PlayerPrefs::GetString("MonsterData_PrefsKey"), kMonstersDocument);
    // The whole log is compared, so order and number of lines count: each roster reports its
    // missing key, then saves its defaults at once, before the other is created.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "CharactersData_PrefsKey ------ Not Found!",
                           "CharactersData_PrefsKey ------ Saved \n\n " + kCharactersDocument,
                           "MonsterData_PrefsKey ------ Not Found!",
                           "MonsterData_PrefsKey ------ Saved \n\n " + kMonstersDocument,
                       }));
}

// The status reads watched/needed, where watched is MaxAdCount minus LeftAdCount: 2 - 2 gives
// "0/2", and with one ad left 2 - 1 gives "1/2".
TEST_F(RostersTest, RewardStatusCountsWatchedAds) {
    CharactersData& c = CharactersData::Instance();
    const auto dj = static_cast<std::int32_t>(CharacterName::DJ);
    EXPECT_EQ(c.GetRewardStatus(dj), "0/2");
    c.AllCharacter[dj].LeftAdCount = 1;
    EXPECT_EQ(c.GetRewardStatus(dj), "1/2");
    c.Unlock(dj);
    EXPECT_TRUE(c.AllCharacter[dj].Unlocked);
    EXPECT_EQ(PlayerPrefs::GetString("CharactersData_PrefsKey"), kCharactersDocument);  // not saved by itself
}

TEST_F(RostersTest, SelectedListOperations) {
    CharactersData& c = CharactersData::Instance();
    c.SelectedCharacters = {3};
    c.AddAtFirst(5);
    EXPECT_EQ(c.SelectedCharacters, (std::vector<std::int32_t>{5, 3}));
    c.SelectedCharacters = {3};
    // Insert puts the newcomer in front and drops the last entry, so the length stays the same:
    // {3} becomes {5}, and {3,7} becomes {5,3}. AddAtFirst above lets the list grow instead.
    c.Insert(5);
    EXPECT_EQ(c.SelectedCharacters, (std::vector<std::int32_t>{5}));
    c.SelectedCharacters = {3, 7};
    c.Insert(5);
    EXPECT_EQ(c.SelectedCharacters, (std::vector<std::int32_t>{5, 3}));
    EXPECT_TRUE(c.Contains(3));
    EXPECT_FALSE(c.Contains(7));

    c.SelectedCharacters = {4, 9, 2};
    CharactersData::SelectedPlayableCharacter = 11;  // not in the list
    c.SwapSelectedAtFirst();
    EXPECT_EQ(c.SelectedCharacters, (std::vector<std::int32_t>{4, 9, 2}));
    CharactersData::SelectedPlayableCharacter = 2;
    c.SwapSelectedAtFirst();
    // The chosen character trades places with the first one. Moving it to the front and shifting
    // the others would give {2,4,9}.
    EXPECT_EQ(c.SelectedCharacters, (std::vector<std::int32_t>{2, 9, 4}));
}

TEST_F(RostersTest, PlayableCharacterIsNotStoredAndStartsAtZero) {
    CharactersData::Instance().SelectedCharacters = {6};
    CharactersData::SelectedPlayableCharacter = 6;
    // The static choice and the list are both 6 when saved, so the checks after Restart tell them
    // apart: the list comes back as {6}, the choice as 0.
    CharactersData::Save();
    EXPECT_EQ(PlayerPrefs::GetString("CharactersData_PrefsKey").find("SelectedPlayable"), std::string::npos);
    Restart();
    EXPECT_EQ(CharactersData::SelectedPlayableCharacter, 0);
    EXPECT_EQ(CharactersData::Instance().SelectedCharacters, (std::vector<std::int32_t>{6}));
}

TEST_F(RostersTest, MonsterProgressAndClaims) {
    MonsterData& m = MonsterData::Instance();
    EXPECT_EQ(m.MonsterIndex(), 1);
    // Set directly, without a save of its own. It reaches the store with the Unlock that follows,
    // which also leaves it at 66 rather than raising it to 100.
    m.AllMonsters[1].UnlockingPercentage = 66.0f;
    m.Unlock(1);
    EXPECT_EQ(m.MonsterIndex(), 2);

    m.AllMonsters[2].IsUnlocked = false;
    m.Claim(2);  // claimed without being unlocked: IsUnlocked stays as it is
    EXPECT_TRUE(m.AllMonsters[2].IsFree);
    EXPECT_TRUE(m.AllMonsters[2].IsClaimed);
    EXPECT_EQ(m.AllMonsters[2].UnlockingPercentage, 100.0f);
    EXPECT_FALSE(m.AllMonsters[2].IsUnlocked);
    // Claiming monster 2 does not select it; the selection moves only with
    // SaveSelectedMonsterIndex below.
    EXPECT_EQ(m.SelectedMonster, 0);

    m.SaveSelectedMonsterIndex(2);
    Restart();  // each of these saved at once
    MonsterData& again = MonsterData::Instance();
    EXPECT_EQ(again.SelectedMonster, 2);
    EXPECT_TRUE(again.AllMonsters[1].IsUnlocked);
    EXPECT_EQ(again.AllMonsters[1].UnlockingPercentage, 66.0f);
    EXPECT_TRUE(again.AllMonsters[2].IsClaimed);

    for (std::int32_t i = 0; i < 5; ++i) again.Unlock(i);
    // With the whole roster unlocked the result equals its size, 5, which is one past the last
    // valid position in AllMonsters.
    EXPECT_EQ(again.MonsterIndex(), 5);
}

TEST_F(RostersTest, SpecsShowTheirName) {
    CharacterSpecs c;
    c.Name = CharacterName::PoliceMan;
    EXPECT_EQ(c.CharacterName(), "PoliceMan");
    MonsterSpecs m;
    m.Name = Monsters::Frankenstein;
    EXPECT_EQ(m.CharacterName(), "Frankenstein");
    EXPECT_EQ(m.Template, nullptr);
}

// One damaged document: the key it is stored under, its text, the place the error message must
// name, and a check of the roster after repair.
struct BadRoster {
    const char* name;
    const char* key;
    std::string text;
    // "(document)" stands for text that is not JSON at all; otherwise this is the field, with its
    // index when it sits in a list, as in AllCharacter[7].LeftAdCount.
    const char* path;
    // Runs right after Restart and is the first to call Instance, so it also sets off the reading
    // and the repair.
    std::function<void()> check;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadRoster& c, std::ostream* os) {
    *os << c.name;
}

// The repairs keep what is usable. For example, the selection [12,1,-1] in a roster of twelve
// becomes {1}, and an empty selection becomes {0}. Where several values are bad, the path names
// the first: here SelectedCharacters[0], for the 12.
std::vector<BadRoster> BadRosters() {
    return {
        {"CharactersNotJson", "CharactersData_PrefsKey", "{\"SelectedCharacters\":[", "(document)",
         [] { EXPECT_EQ(engine::JsonRecord::Write(CharactersData::Instance()), kCharactersDocument); }},
        {"ShortCharacterRoster", "CharactersData_PrefsKey",
         R"({"SelectedCharacters":[2],"AllCharacter":[)" OWNED "," OWNED
         R"(,{"Unlocked":true,"UnlockOnAd":false,"LeftAdCount":0,"MaxAdCount":0}]})",
         "AllCharacter",
         [] {
             auto& c = CharactersData::Instance();
             // Must be an ASSERT, since entry 11 is read below and the stored text holds only
             // three. It leaves just this lambda, and the calling test goes on.
             ASSERT_EQ(c.AllCharacter.size(), 12u);
             // Entry 2 is locked in the defaults, so finding it unlocked proves that the stored
             // entries survive while the missing nine are filled in.
             EXPECT_TRUE(c.AllCharacter[2].Unlocked);  // bought before, kept
             EXPECT_EQ(c.GetRewardStatus(11), "0/2");
             EXPECT_FALSE(c.AllCharacter[11].Unlocked);
             EXPECT_EQ(c.SelectedCharacters, (std::vector<std::int32_t>{2}));
         }},
        {"NoSelectedCharacter", "CharactersData_PrefsKey",
         Replace(kCharactersDocument, R"("SelectedCharacters":[0])", R"("SelectedCharacters":[])"),
         "SelectedCharacters",
         [] { EXPECT_EQ(CharactersData::Instance().SelectedCharacters, (std::vector<std::int32_t>{0})); }},
        {"SelectedCharacterOutOfRoster", "CharactersData_PrefsKey",
         Replace(kCharactersDocument, R"("SelectedCharacters":[0])", R"("SelectedCharacters":[12,1,-1])"),
         "SelectedCharacters[0]",
         [] { EXPECT_EQ(CharactersData::Instance().SelectedCharacters, (std::vector<std::int32_t>{1})); }},
        {"CharacterWrongType", "CharactersData_PrefsKey",
         Replace(kCharactersDocument, R"("LeftAdCount":2,)", R"("LeftAdCount":"2",)"), "AllCharacter[7].LeftAdCount",
         [] { EXPECT_EQ(CharactersData::Instance().AllCharacter[7].MaxAdCount, 2); }},
        {"ShortMonsterRoster", "MonsterData_PrefsKey",
         R"({"SelectedMonster":1,"AllMonsters":[{"IsFree":true,"IsUnlocked":true,"UnlockingPercentage":100.0,"IsClaimed":true},)"
         R"({"IsFree":false,"IsUnlocked":false,"UnlockingPercentage":33.0,"IsClaimed":false}]})",
         "AllMonsters",
         [] {
             auto& m = MonsterData::Instance();
             ASSERT_EQ(m.AllMonsters.size(), 5u);
             // Neither 33 nor the selected monster 1 is a default value, so both show that the two
             // stored entries were kept when three were added.
             EXPECT_EQ(m.AllMonsters[1].UnlockingPercentage, 33.0f);
             EXPECT_FALSE(m.AllMonsters[4].IsUnlocked);
             EXPECT_EQ(m.SelectedMonster, 1);
         }},
        {"SelectedMonsterOutOfRoster", "MonsterData_PrefsKey",
         Replace(kMonstersDocument, R"("SelectedMonster":0)", R"("SelectedMonster":9)"), "SelectedMonster",
         [] { EXPECT_EQ(MonsterData::Instance().SelectedMonster, 0); }},
        {"ThousandSelectedCharacters", "CharactersData_PrefsKey",
         Replace(kCharactersDocument, R"("SelectedCharacters":[0])",
                 [] {
                     // Starts with 1, not the default 0, so the expected {1} can be told from a
                     // plain reset to {0}. With 999 zeros after it the list has 1000 entries.
                     std::string list = R"("SelectedCharacters":[1)";
                     for (int i = 0; i < 999; ++i) list += ",0";
                     return list + "]";
                 }()),
         "SelectedCharacters",
         [] { EXPECT_EQ(CharactersData::Instance().SelectedCharacters, (std::vector<std::int32_t>{1})); }},
        {"LongCharacterRoster", "CharactersData_PrefsKey",
         Replace(kCharactersDocument, R"("AllCharacter":[)", R"("AllCharacter":[)" OWNED ","), "AllCharacter",
         [] { EXPECT_EQ(CharactersData::Instance().AllCharacter.size(), 12u); }},
        {"AdCountsOutOfRange", "CharactersData_PrefsKey",
         Replace(kCharactersDocument, R"("LeftAdCount":2,"MaxAdCount":2)",
                 R"("LeftAdCount":-2147483648,"MaxAdCount":2147483647)"),
         "AllCharacter[7].LeftAdCount",
         [] {
             auto& c = CharactersData::Instance();
             // A negative count is raised to 0, so the status subtracts 2147483647 - 0. Taking
             // away -2147483648 instead would give 4294967295, too large for a signed 32-bit
             // integer.
             EXPECT_EQ(c.AllCharacter[7].LeftAdCount, 0);
             EXPECT_EQ(c.GetRewardStatus(7), "2147483647/2147483647");
         }},
        {"LongMonsterRoster", "MonsterData_PrefsKey",
         Replace(kMonstersDocument, R"("AllMonsters":[)",
                 R"("AllMonsters":[{"IsFree":true,"IsUnlocked":true,"UnlockingPercentage":100.0,"IsClaimed":true},)"),
         "AllMonsters", [] { EXPECT_EQ(MonsterData::Instance().AllMonsters.size(), 5u); }},
        {"NegativeMonsterProgress", "MonsterData_PrefsKey",
         Replace(kMonstersDocument, R"("UnlockingPercentage":0.0)", R"("UnlockingPercentage":-50.0)"),
         "AllMonsters[1].UnlockingPercentage",
         [] { EXPECT_EQ(MonsterData::Instance().AllMonsters[1].UnlockingPercentage, 0.0f); }},
        {"MonsterWrongType", "MonsterData_PrefsKey",
         Replace(kMonstersDocument, R"("UnlockingPercentage":100.0)", R"("UnlockingPercentage":"full")"),
         "AllMonsters[0].UnlockingPercentage", [] { EXPECT_TRUE(MonsterData::Instance().AllMonsters[0].IsClaimed); }},
    };
}

class BadRosterTest : public DataTest, public ::testing::WithParamInterface<BadRoster> {
protected:
    static std::string Write(const std::string& key) {
        // Any key other than the monsters' is taken to mean the characters.
        return key == "MonsterData_PrefsKey" ? engine::JsonRecord::Write(MonsterData::Instance())
                                             : engine::JsonRecord::Write(CharactersData::Instance());
    }
};

TEST_P(BadRosterTest, IsKeptAsideRepairedAndSaved) {
    const BadRoster& c = GetParam();
    const std::string key = c.key;
    PlayerPrefs::SetString(key, c.text);
    Restart();
    c.check();
    // The damaged text must be kept unchanged beside the repaired one, so that no stored progress
    // is lost by the repair.
    EXPECT_EQ(PlayerPrefs::GetString(key + ".unreadable"), c.text);
    auto errors = Lines(engine::LogLevel::Error);
    // One message per document, even when it holds several bad values. It is an ASSERT because
    // errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(key + ": "), std::string::npos) << errors[0];
    // The colon closes the path, so "AllCharacter" is not satisfied by a message about
    // AllCharacter[7].LeftAdCount.
    EXPECT_NE(errors[0].find(std::string(c.path) + ": "), std::string::npos) << errors[0];

    std::string repaired = Write(key);
    EXPECT_EQ(PlayerPrefs::GetString(key), repaired);
    Restart();
    // Reading the repaired text must change nothing and, as the next line checks, raise no error;
    // otherwise each start would repair it again.
    EXPECT_EQ(Write(key), repaired);
    EXPECT_TRUE(Lines(engine::LogLevel::Error).empty());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the name of each new case.
INSTANTIATE_TEST_SUITE_P(Kinds, BadRosterTest, ::testing::ValuesIn(BadRosters()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
