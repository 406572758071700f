#include "engine/ui/SpriteSizes.h"
#include "tests/game/turnover/TurnOverScene.h"

// Where the turn-over screen differs from the hide level's: the caught popup, the end panel's
// interstitial and rows, the monster panel's base picture.
class TurnOverScreen : public TurnOverTest {
protected:
    static constexpr const char* kRows = "LevelUI/GameEndScreen/Window/Board/BoardRows";
    static constexpr const char* kMonster = "LevelUI/GameEndScreen/Window/Rewards/MonsterRewardPanel/";

    std::vector<engine::GameObject*> Rows() {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : Object(kRows)->transform().Children()) out.push_back(&t->gameObject());
        return out;
    }
    engine::Image* ImageAt(const std::string& path) {
        engine::GameObject* go = Object(path);
        return go ? go->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(TurnOverScreen, TheCaughtPopupShowsTheNameAndDiscoveredForASecond) {
    Load();
    Screen().PlayerDiscovered("Anna");
    EXPECT_TRUE(Shown("LevelUI/DiscoveredPanel"));
    EXPECT_EQ(TextOf("LevelUI/DiscoveredPanel/DiscoveredText"), "Anna\nDiscovered");
    Run(0.9f);
    EXPECT_TRUE(Shown("LevelUI/DiscoveredPanel"));
    Run(0.2f);
    EXPECT_FALSE(Shown("LevelUI/DiscoveredPanel"));
}

// Even the first completion of the installation shows the interstitial, after the board, and never
// the rating prompt; rows carry pictures, the player's own as any other; a second end is ignored.
TEST_F(TurnOverScreen, AWonLevelBuildsItsBoardThenShowsTheInterstitialAndNoRatingPrompt) {
    PlayIntroduction();
    auto& board = Director().AllPlayers;
    ASSERT_GE(board.size(), 3u);
    board[2]->CaughtStatus = true;
    Screen().LevelEndPopup(true);
    EXPECT_EQ(TextOf("LevelUI/GameEndScreen/Window/LevelStatusText"), "Round Won");
    EXPECT_EQ(LogCount("Ads: ShowInterstitial GamePlay_GameEnd"), 1u);
    EXPECT_FALSE(Logged("ShowFakeRatingPanel"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Gamelaunchid", 0), 0) << "the turn-over end panel counts no launches";
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), board.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        auto* stats = rows[i]->GetComponent<PlayerUIStats>();
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->PID->text, board[i]->PID);
        EXPECT_EQ(rows[i]->GetComponent<engine::Image>()->sprite, i == 2 ? "PanelRed" : "PanelGreen") << i;
        EXPECT_EQ(stats->Emoji->sprite, i == 2 ? "FaceSad" : "FaceHappy") << i;
    }
    EXPECT_EQ(rows[0]->transform().localScale(), engine::Vector3(1.0f)) << "the player's row is not singled out";
    EXPECT_FALSE(rows[0]->GetComponent<PlayerUIStats>()->PID->outline);
    Screen().LevelEndPopup(false);
    EXPECT_EQ(Rows().size(), board.size());
    EXPECT_EQ(LogCount("Ads: ShowInterstitial GamePlay_GameEnd"), 1u);
}

// Two thirds of the next monster and a win: the gauge completes, the monster is unlocked and saved,
// and the base picture is that monster's own of MonsterBlurBase at its natural size.
TEST_F(TurnOverScreen, AWinFromTwoThirdsUnlocksTheMonsterUnderItsBlurredPicture) {
    engine::SpriteSizes::Set("Monster_Shadow", 150, 120);
    GameData::Instance().IsEnvironmetClaimed = true;
    MonsterData::Instance().AllMonsters[1].UnlockingPercentage = 66.0f;
    Load();
    Screen().LevelEndPopup(true);
    Run(2.2f);
    engine::Image* base = ImageAt(std::string(kMonster) + "MonsterBaseImage");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->sprite, Screen().MonsterBlurBase[0]);
    EXPECT_EQ(base->sizeDelta, engine::Vector2(150, 120));
    EXPECT_EQ(TextOf(std::string(kMonster) + "MonsterUnlockPer"), "100%");
    EXPECT_FLOAT_EQ(ImageAt(std::string(kMonster) + "MonsterFillImage")->fillAmount(), 1.0f);
    EXPECT_TRUE(MonsterData::Instance().AllMonsters[1].IsUnlocked);
    EXPECT_NE(engine::PlayerPrefs::GetString("MonsterData_PrefsKey").find("\"IsUnlocked\":true"), std::string::npos);
}
