/*
 * Plays the monster panel of the main menu through taps: a row puts a monster on view, ClaimBtn
 * claims an unlocked one through an ad, and SelectBtn makes it the chosen one and leaves. Roster,
 * where a test needs it, has to run before Open, because the menu reads the stored roster when it
 * loads. The tick and the word Selected follow the monster on view, while SelectedMonster changes
 * only with SelectBtn, so the tests check the two separately.
 */
#include "tests/game/AdsRig.h"
#include "game/shell/MonsterSelection.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

constexpr const char* kList = "MenuUI/MonsterSelectionPanel/Window/List/";
constexpr const char* kActions = "MenuUI/MonsterSelectionPanel/Actions/";
// The position is the monster's number in AllMonsters and in SelectedMonster, so the order must
// match the roster.
const char* const kNames[] = {"Huggy", "Shadow", "Frankenstein", "Mario", "Zombie"};

class MonsterScreen : public MenuTest {
protected:
    // The roster as stored before the menu starts; entries not given stay as they start.
    void Roster(std::initializer_list<std::pair<int, MonsterUnlockng>> entries) {
        // The index is not checked against the roster's size, so entries must stay within 0 to 4.
        for (const auto& [i, m] : entries) MonsterData::Instance().AllMonsters[static_cast<size_t>(i)] = m;
        MonsterData::Save();
        // With the live records dropped, the menu has to read back what was just saved, which
        // tests the storage as well.
        ForgetRecords();
    }
    void Open() {
        engine::PlayerPrefs::SetInt("Gamelaunchid", 1);
        Load("MainMenu");
        Tap("MenuUI/MainPanel/CharAndMons/Monsters");
    }
    // Row(1, "Tick") gives the path of Shadow's tick inside the list.
    std::string Row(int i, const char* part) { return kList + std::string(kNames[i]) + "/" + part; }
    // A locked row stays visible but cannot be pressed, which Shown alone would not reveal.
    bool Interactable(int i) { return ButtonAt(kList + std::string(kNames[i]))->interactable; }
    std::vector<std::string> Actions() { return Pressable(kActions); }
};

TEST_F(MonsterScreen, FreshInstallShowsHuggySelectedAndTheOthersLocked) {
    Open();
    EXPECT_EQ(TextOf(Row(0, "Status")), "Selected");
    EXPECT_TRUE(Shown(Row(0, "Tick")));
    EXPECT_TRUE(Interactable(0));
    // The chosen monster still offers SelectBtn, which here serves to confirm and leave.
    EXPECT_EQ(Actions(), std::vector<std::string>{"SelectBtn"});
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(Interactable(i)) << kNames[i];
        EXPECT_TRUE(Shown(Row(i, "LockedTag"))) << kNames[i];
        EXPECT_FALSE(Shown(Row(i, "Status"))) << kNames[i];
        EXPECT_FALSE(Shown(Row(i, "UnlockPercentage"))) << kNames[i];
        EXPECT_FALSE(Shown(Row(i, "Tick"))) << kNames[i];
    }
}

TEST_F(MonsterScreen, ProgressShowsAsAPercentageAndABar) {
    Roster({{1, MonsterUnlockng(false, false, 66.0f, false)}, {2, MonsterUnlockng(false, false, 33.0f, false)}});
    Open();
    EXPECT_FALSE(Shown(Row(1, "LockedTag")));
    EXPECT_TRUE(Shown(Row(1, "UnlockPercentage")));
    EXPECT_EQ(TextOf(Row(1, "UnlockPercentage/PercentageText")), "66 %");
    // The bar fills by percentage over 100, so 66 gives 0.66.
    EXPECT_NEAR(FillOf(Row(1, "UnlockPercentage/PercentageFill")), 0.66f, 1e-6f);
    EXPECT_EQ(TextOf(Row(2, "UnlockPercentage/PercentageText")), "33 %");
    EXPECT_FALSE(Interactable(1));
    // Zombie's neighbour Mario was not given to Roster and has no progress, so it keeps the locked
    // tag instead of showing 0 %.
    EXPECT_TRUE(Shown(Row(3, "LockedTag")));
}

TEST_F(MonsterScreen, AnUnlockedMonsterIsClaimedThroughAnAdThenChosenToHunt) {
    AdsRig::Start(engine);
    // Unlocked at 100 percent but not yet claimed, so the row can be pressed and an ad still
    // stands before its use.
    Roster({{2, MonsterUnlockng(false, true, 100.0f, false)}});
    Open();
    EXPECT_EQ(TextOf(Row(2, "Status")), "Unlocked");
    ASSERT_TRUE(Interactable(2));
    Tap(kList + std::string(kNames[2]));
    EXPECT_EQ(Actions(), std::vector<std::string>{"ClaimBtn"});
    // The tick moves on a mere tap, before anything is claimed or stored.
    EXPECT_TRUE(Shown(Row(2, "Tick")));
    EXPECT_FALSE(Shown(Row(0, "Tick")));

    Tap(std::string(kActions) + "ClaimBtn");
    EXPECT_TRUE(Logged("Ads: ShowRewarded MainMenu_MonsterClaim"));
    ASSERT_TRUE(AdsRig::Watch(engine));
    // A reference into the live record, read after the ad has finished.
    const MonsterUnlockng& m = MonsterData::Instance().AllMonsters[2];
    EXPECT_TRUE(m.IsFree);
    EXPECT_TRUE(m.IsClaimed);
    EXPECT_EQ(Actions(), std::vector<std::string>{"SelectBtn"});
    // Selected now marks the row on view, although the stored choice is still Huggy.
    EXPECT_EQ(TextOf(Row(2, "Status")), "Selected");
    EXPECT_EQ(TextOf(Row(0, "Status")), "Select");
    EXPECT_EQ(MonsterData::Instance().SelectedMonster, 0);  // claimed, not chosen yet

    Tap(std::string(kActions) + "SelectBtn");
    EXPECT_EQ(MonsterData::Instance().SelectedMonster, 2);
    EXPECT_NE(Stored("MonsterData_PrefsKey").find("{\"SelectedMonster\":2,"), std::string::npos);
    EXPECT_FALSE(Shown("MenuUI/MonsterSelectionPanel"));
    EXPECT_TRUE(Shown("MenuUI/MainPanel"));
}

TEST_F(MonsterScreen, AClaimThatArrivesBelowAHundredPercentDoesNothing) {
    // One percent short of the threshold with the unlocked flag set, so the claim button is on
    // offer and the claim itself has to refuse.
    Roster({{1, MonsterUnlockng(false, true, 99.0f, false)}});
    Open();
    Tap(kList + std::string(kNames[1]));
    Tap(std::string(kActions) + "ClaimBtn");
    // A few frames pass so that a claim completed with a delay would be noticed.
    Run(0.2f);
    EXPECT_FALSE(MonsterData::Instance().AllMonsters[1].IsClaimed);
    EXPECT_EQ(Actions(), std::vector<std::string>{"ClaimBtn"});
}

TEST_F(MonsterScreen, ChoosingAnotherOwnedMonsterStoresIt) {
    Roster({{4, MonsterUnlockng(true, true, 100.0f, true)}});
    Open();
    // Owned but not on view, so it reads Select until its row is tapped.
    EXPECT_EQ(TextOf(Row(4, "Status")), "Select");
    Tap(kList + std::string(kNames[4]));
    Tap(std::string(kActions) + "SelectBtn");
    EXPECT_EQ(MonsterData::Instance().SelectedMonster, 4);
    EXPECT_FALSE(Shown("MenuUI/MonsterSelectionPanel"));

    // Back again: the list starts from the chosen one.
    Tap("MenuUI/MainPanel/CharAndMons/Monsters");
    // The menu scene was not loaded again, so opening the panel has to bring the rows up to date
    // by itself.
    EXPECT_EQ(TextOf(Row(4, "Status")), "Selected");
    EXPECT_TRUE(Shown(Row(4, "Tick")));
    EXPECT_FALSE(Shown(Row(0, "Tick")));
}

}  // namespace
