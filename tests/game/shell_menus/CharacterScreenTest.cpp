/*
 * Plays the character panel of the main menu through real taps and compares three views of the
 * outcome: the rows and buttons on screen, the live GameData and CharactersData records, and the
 * text stored in PlayerPrefs. A test sets its coins and opens the panel, taps a row to put that
 * character on view, then taps an action button to buy, watch an ad, choose or leave. Tests with
 * ads start AdsRig before the menu loads. An unlock by ad is recorded at once but chosen only
 * after a 0.3 s settling time, so those tests depend on how many frames they run between steps.
 */
#include "tests/game/AdsRig.h"
#include "game/shell/CharacterSelection.h"
#include "tests/game/shell_menus/MenuTest.h"

namespace {

constexpr const char* kPanel = "MenuUI/CharacterSelectionPanel/";
// These prefixes are plain char pointers, and two of them cannot be added, so a join with a
// literal needs one side wrapped in std::string first.
constexpr const char* kList = "MenuUI/CharacterSelectionPanel/Window/List/Content/";
constexpr const char* kActions = "MenuUI/CharacterSelectionPanel/Actions/";

class CharacterScreen : public MenuTest {
protected:
    // The coins go into the live record before the menu loads, and loading keeps them. The launch
    // count must be above 0, because the menu hides the CharAndMons buttons on a first launch and
    // the tap on Characters would then fail.
    void Open(int coins = 0) {
        GameData::Instance().Coins = coins;
        engine::PlayerPrefs::SetInt("Gamelaunchid", 1);
        Load("MainMenu");
        Tap("MenuUI/MainPanel/CharAndMons/Characters");
    }
    // Puts a character on view without choosing it; the choice changes through the action buttons.
    void Show(const std::string& name) { Tap(kList + name); }
    // The action buttons on offer.
    std::vector<std::string> Actions() { return Pressable(kActions); }
    // Looks at each model's own active flag, not at whether its parents are shown, so it also
    // answers while the panel is closed. Comparing the result with a one-name list proves that no
    // second model was left standing.
    std::vector<std::string> ModelsOnStage() {
        std::vector<std::string> out;
        for (engine::Transform* t : Object("CharacterStage/Turntable")->transform().Children())
            if (t->gameObject().activeSelf()) out.push_back(t->gameObject().name);
        return out;
    }
    // The numbers are positions in AllCharacter. Those used here are 0 Cashier, 1 Women1, 2
    // PoliceMan, 3 Women2, 4 Boss, 7 DJ and 9 Sailor.
    const std::vector<std::int32_t>& Selected() { return CharactersData::Instance().SelectedCharacters; }
};

// One character on fresh records with what the panel must offer for it. A null price or adCount
// skips that check.
struct Offer {
    const char* name;
    std::vector<std::string> actions;
    const char* price;    // CharBuyingCostTxt
    const char* adCount;  // CharAdCountText
};

class CharacterScreenFresh : public CharacterScreen, public ::testing::WithParamInterface<Offer> {};

TEST_P(CharacterScreenFresh, OffersWhatTheShownCharacterAllows) {
    const Offer& s = GetParam();
    Open();
    // On fresh records the panel opens with the chosen character, Cashier, already on view, so
    // that case checks the opening state without a tap.
    if (std::string(s.name) != "Cashier") Show(s.name);
    // The whole list is compared, so a button that should not be offered fails the case too.
    EXPECT_EQ(Actions(), s.actions);
    EXPECT_EQ(ModelsOnStage(), std::vector<std::string>{s.name});
    if (s.price) {
        // TextOf reads a label even when it is hidden: Cashier offers no CharBuyBtn, yet its price
        // must still read 0.
        EXPECT_EQ(TextOf(std::string(kActions) + "CharBuyBtn/CharBuyingCostTxt"), s.price);
    }
    if (s.adCount) {
        EXPECT_EQ(TextOf(std::string(kActions) + "CharWatchAdCar/CharAdCountText"), s.adCount);
    }
}

// The four cases are the chosen character, one owned but not chosen, one for coins and one for
// ads. The name becomes part of the test name, so a new case needs a unique one made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterScreenFresh,
                         ::testing::Values(Offer{"Cashier", {"CharNextBtn"}, "0", nullptr},
                                           Offer{"Women1", {"CharSelectBtn"}, nullptr, nullptr},
                                           Offer{"PoliceMan", {"CharBuyBtn"}, "150", nullptr},
                                           Offer{"DJ", {"CharWatchAdCar"}, nullptr, "0/2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterScreen, TheListMarksPricesAdCountsAndTheChosenOne) {
    Open();
    for (const char* owned : {"Cashier", "Women1"}) {
        // An owned character carries neither mark; the checks below show that a locked one carries
        // either the price or the ad count, not both.
        EXPECT_FALSE(Shown(kList + std::string(owned) + "/Lock")) << owned;
        EXPECT_FALSE(Shown(kList + std::string(owned) + "/Ad")) << owned;
    }
    EXPECT_TRUE(Shown(std::string(kList) + "Cashier/Tick"));
    EXPECT_FALSE(Shown(std::string(kList) + "Women1/Tick"));
    EXPECT_TRUE(Shown(std::string(kList) + "PoliceMan/Lock"));
    EXPECT_FALSE(Shown(std::string(kList) + "PoliceMan/Ad"));
    EXPECT_EQ(TextOf(std::string(kList) + "PoliceMan/Lock/chPrice"), "150");
    EXPECT_TRUE(Shown(std::string(kList) + "DJ/Ad"));
    EXPECT_FALSE(Shown(std::string(kList) + "DJ/Lock"));
    // The label reads watched/needed, that is MaxAdCount minus LeftAdCount over MaxAdCount. The DJ
    // needs 2, so it starts at 0/2 and reads 1/2 once LeftAdCount is 1.
    EXPECT_EQ(TextOf(std::string(kList) + "DJ/Ad/adCount"), "0/2");
    EXPECT_EQ(TextOf(std::string(kList) + "Women2/Ad/adCount"), "0/1");
}

TEST_F(CharacterScreen, BuyingWithExactlyThePriceLeavesNoCoinsAndChoosesTheCharacterAtOnce) {
    Open(150);
    Show("PoliceMan");
    Tap(std::string(kActions) + "CharBuyBtn");
    EXPECT_EQ(GameData::Instance().Coins, 0);
    // The comma after the number pins the whole value; without it a search for 50 would also match
    // 500.
    EXPECT_NE(Stored("GameData_PrefsKey").find("{\"Coins\":0,"), std::string::npos);
    EXPECT_EQ(TextOf("MenuUI/CommonPanel/CoinsBar/CoinsTxt"), "0");
    // No CharSelectBtn was tapped: buying chooses the character by itself and replaces the former
    // choice in the list.
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{2});
    EXPECT_NE(Stored("CharactersData_PrefsKey").find("{\"SelectedCharacters\":[2],"), std::string::npos);
    EXPECT_TRUE(CharactersData::Instance().AllCharacter[2].Unlocked);
    EXPECT_TRUE(Shown(std::string(kList) + "PoliceMan/Tick"));
    EXPECT_FALSE(Shown(std::string(kList) + "Cashier/Tick"));
    EXPECT_FALSE(Shown(std::string(kList) + "PoliceMan/Lock"));
    EXPECT_EQ(Actions(), std::vector<std::string>{"CharNextBtn"});
    EXPECT_FALSE(Shown("MenuUI/FreeCoinsPanel"));
}

TEST_F(CharacterScreen, OneCoinShortBuysNothingAndOffersFreeCoins) {
    Open(149);
    Show("PoliceMan");
    Tap(std::string(kActions) + "CharBuyBtn");
    EXPECT_TRUE(Shown("MenuUI/FreeCoinsPanel"));
    // The shortfall is price minus coins, 150 - 149 = 1.
    EXPECT_EQ(TextOf("MenuUI/FreeCoinsPanel/Window/Shortfall"), "You need 150 coins: 1 more");
    // Checked apart from the text, because TextOf would also pass on a hidden label.
    EXPECT_TRUE(Shown("MenuUI/FreeCoinsPanel/Window/Shortfall"));
    EXPECT_EQ(GameData::Instance().Coins, 149);
    EXPECT_FALSE(CharactersData::Instance().AllCharacter[2].Unlocked);
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{0});

    // Opened from the coins bar it offers coins without speaking of a purchase.
    Tap("MenuUI/FreeCoinsPanel/Window/Close");
    Tap("MenuUI/CommonPanel/CoinsBar/AddCoins");
    EXPECT_TRUE(Shown("MenuUI/FreeCoinsPanel"));
    // The same panel last opened with a shortfall, so this also proves that the line does not
    // linger from the failed purchase.
    EXPECT_FALSE(Shown("MenuUI/FreeCoinsPanel/Window/Shortfall"));
}

TEST_F(CharacterScreen, TheSecondAdForTheDJUnlocksItAndChoosesItAMomentLater) {
    AdsRig::Start(engine);
    Open();
    Show("DJ");
    Tap(std::string(kActions) + "CharWatchAdCar");
    ASSERT_TRUE(AdsRig::Watch(engine));
    // A reference into the live record, so the checks after the second ad see the new values
    // without fetching it again.
    const CharacterUnlockng& dj = CharactersData::Instance().AllCharacter[7];
    EXPECT_EQ(dj.LeftAdCount, 1);
    EXPECT_FALSE(dj.Unlocked);
    EXPECT_EQ(TextOf(std::string(kList) + "DJ/Ad/adCount"), "1/2");
    // Progress is stored after the first ad already, before the character is unlocked.
    EXPECT_NE(Stored("CharactersData_PrefsKey").find("\"LeftAdCount\":1,\"MaxAdCount\":2"), std::string::npos);
    EXPECT_EQ(Actions(), std::vector<std::string>{"CharWatchAdCar"});

    // The next rewarded ad has to be ready before the second tap, so frames run until it is, for
    // at most 5 s.
    ASSERT_TRUE(AdsRig::RunUntil(engine, [] { return AdsManager::HasRewarded(); }, 5.0f));
    Tap(std::string(kActions) + "CharWatchAdCar");
    ASSERT_TRUE(AdsRig::Watch(engine));
    EXPECT_EQ(dj.LeftAdCount, 0);
    EXPECT_TRUE(dj.Unlocked);
    // 0.15 s is 9 frames, half of the 0.3 s settling time: the DJ is unlocked but Cashier is still
    // the chosen one.
    Run(0.15f);
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{0});  // not yet
    // Together with the 9 frames before, these 12 make 0.35 s, just past the settling time.
    Run(0.2f);
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{7});
    EXPECT_NE(Stored("CharactersData_PrefsKey").find("{\"SelectedCharacters\":[7],"), std::string::npos);
    EXPECT_TRUE(Shown(std::string(kList) + "DJ/Tick"));
    EXPECT_FALSE(Shown(std::string(kList) + "DJ/Ad"));
    EXPECT_EQ(Actions(), std::vector<std::string>{"CharNextBtn"});
}

// The unlock control stays on screen for the 0.3 s the unlock settles; pressing it then sells nothing.
TEST_F(CharacterScreen, TheUnlockControlIsIgnoredWhileTheUnlockSettles) {
    AdsRig::Start(engine);
    Open();
    Show("Women2");  // one ad
    Tap(std::string(kActions) + "CharWatchAdCar");
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(CharactersData::Instance().AllCharacter[3].Unlocked);
    // A tap takes two frames, about 0.03 s, so this second press falls well inside the settling
    // time.
    Tap(std::string(kActions) + "CharWatchAdCar");
    Run(0.5f);
    // The second press must not count another ad, which would take the count from 0 to -1.
    EXPECT_EQ(CharactersData::Instance().AllCharacter[3].LeftAdCount, 0);
    EXPECT_EQ(Stored("CharactersData_PrefsKey").find("\"LeftAdCount\":-1"), std::string::npos);
    size_t ads = 0;
    // Each comparison adds 0 or 1. Logged would only tell that an ad was requested, not that it
    // was requested once.
    for (const auto& line : log->Lines()) ads += line.text == "Ads: ShowRewarded MainMenu_CharacterUnlock";
    EXPECT_EQ(ads, 1u);
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{3});
}

TEST_F(CharacterScreen, AnotherCharacterTappedWhileTheUnlockSettlesDoesNotGetChosen) {
    AdsRig::Start(engine);
    Open();
    Show("Women2");  // one ad
    Tap(std::string(kActions) + "CharWatchAdCar");
    ASSERT_TRUE(AdsRig::Watch(engine));
    // Boss goes on view while the choice of Women2 is still pending; the pending choice must keep
    // to the character that was unlocked.
    Show("Boss");  // within the 0.3 s
    Run(0.4f);
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{3});
    EXPECT_FALSE(CharactersData::Instance().AllCharacter[4].Unlocked);
    // Once the choice is made the stage shows Women2 again, although Boss was tapped last.
    EXPECT_EQ(ModelsOnStage(), std::vector<std::string>{"Women2"});
}

TEST_F(CharacterScreen, ChoosingAnOwnedOneAndConfirmingStoresItAndLeaves) {
    Open();
    Show("Women1");
    Tap(std::string(kActions) + "CharSelectBtn");
    EXPECT_EQ(Selected(), std::vector<std::int32_t>{1});
    // Choosing turns the select button into CharNextBtn, which confirms and leaves the panel.
    EXPECT_EQ(Actions(), std::vector<std::string>{"CharNextBtn"});
    Tap(std::string(kActions) + "CharNextBtn");
    // The prefix ends in a slash for joining, which the panel's own path does not have, so the
    // last character is cut off.
    EXPECT_FALSE(Shown(std::string(kPanel).substr(0, std::string(kPanel).size() - 1)));
    EXPECT_TRUE(Shown("MenuUI/MainPanel"));
    EXPECT_NE(Stored("CharactersData_PrefsKey").find("{\"SelectedCharacters\":[1],"), std::string::npos);
    EXPECT_EQ(ModelsOnStage(), std::vector<std::string>{"Women1"});
}

TEST_F(CharacterScreen, TheChosenCharacterStandsOnTheStageFromTheStart) {
    CharactersData::Instance().SelectedCharacters = {9};
    CharactersData::Instance().AllCharacter[9].Unlocked = true;
    CharactersData::Instance().AllCharacter[9].LeftAdCount = 0;
    // Save has to come before ForgetRecords: the live records are dropped, so the menu can learn
    // of Sailor only from what was stored.
    CharactersData::Save();
    ForgetRecords();
    Load("MainMenu");
    // The panel was never opened here, so the main menu itself puts the chosen model on the stage.
    EXPECT_EQ(ModelsOnStage(), std::vector<std::string>{"Sailor"});
}

}  // namespace
