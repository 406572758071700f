/*
 * Exercises the static PlayerPrefs calls, which share one store for the whole process. The fixture
 * opens that store on a file in a temporary folder before a test and closes it afterwards, so
 * tests do not see each other's values. The last test runs without the fixture, to show what
 * happens when no file is open.
 */
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "tests/engine/store/TempFolder.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(m_Dir / "prefs.db"); }
    void TearDown() override { PlayerPrefs::Close(); }
    TempFolder m_Dir;
};

TEST_F(PlayerPrefsTest, DefaultsForAbsentAndOtherKindKeys) {
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("rateUs", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("AppVersion"), "");
    EXPECT_EQ(PlayerPrefs::GetString("AppVersion", "1.0"), "1.0");

    PlayerPrefs::SetString("RemoveAds", "yes");
    // A value of the other kind counts as absent for the getter, yet HasKey would find it: a key
    // holds one value, and SetInt below replaces the string.
    EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds", -1), -1);
    PlayerPrefs::SetInt("RemoveAds", 1);
    EXPECT_EQ(PlayerPrefs::GetString("RemoveAds", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("RemoveAds"), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey("RemoveAds"));
    PlayerPrefs::DeleteKey("RemoveAds");
    EXPECT_FALSE(PlayerPrefs::HasKey("RemoveAds"));
}

TEST_F(PlayerPrefsTest, ValuesLiveInTheOpenedFile) {
    PlayerPrefs::SetInt("UseLogs", 1);
    PlayerPrefs::SetString("AppVersion", "0.1");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::FilePath(), m_Dir / "prefs.db");
    PlayerPrefs::Close();
    PlayerPrefs::Open(m_Dir / "prefs.db");
    // Sorted by key, not in the order set: UseLogs was written first but comes second.
    std::vector<engine::PreferenceStore::Entry> expected{{"AppVersion", std::string("0.1")}, {"UseLogs", 1}};
    EXPECT_EQ(PlayerPrefs::Entries(), expected);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

TEST(PlayerPrefsUnopened, KeepsValuesInMemory) {
    // The store is shared by the process, so this closes whatever may be open before the value is
    // set.
    PlayerPrefs::Close();
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    PlayerPrefs::Close();
}

}  // namespace
