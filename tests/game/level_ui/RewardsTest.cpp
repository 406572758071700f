#include "tests/game/AdsRig.h"
#include "engine/device/Device.h"
#include "engine/json/JsonRecord.h"
#include "tests/game/level_ui/LevelUITest.h"

using engine::PlayerPrefs;

namespace {

constexpr const char* kEnv = "GameEndScreen/Window/Rewards/EnvRewardPanel";
constexpr const char* kMonster = "GameEndScreen/Window/Rewards/MonsterRewardPanel";

class LevelUIRewards : public LevelUITest {
protected:
    std::string Env(const std::string& child = "") { return std::string(kEnv) + (child.empty() ? "" : "/" + child); }
    std::string Mon(const std::string& child = "") { return std::string(kMonster) + (child.empty() ? "" : "/" + child); }
    float EnvFill() { return ImageAt(Env("EnvFillImage"))->fillAmount(); }
    float MonsterFill() { return ImageAt(Mon("MonsterFillImage"))->fillAmount(); }

    GameData StoredGame() {
        GameData g;
        EXPECT_TRUE(engine::JsonRecord::Read(PlayerPrefs::GetString("GameData_PrefsKey"), g).Errors.empty());
        return g;
    }
    MonsterData StoredRoster() {
        MonsterData m;
        EXPECT_TRUE(engine::JsonRecord::Read(PlayerPrefs::GetString("MonsterData_PrefsKey"), m).Errors.empty());
        return m;
    }
    void Win() {
        LoadLevel();
        UI().LevelEndPopup(true);
    }
};

// From 0 the gauge fills to one half over 2 s, reads 50%, closes 1 s later and the monster gauge follows,
// which stays up as long: 2 s of fill, then 1 s on its figure.
TEST_F(LevelUIRewards, EnvironmentFromZeroFillsHalfThenGivesWayToTheMonsterGauge) {
    Win();
    EXPECT_TRUE(Shown(Env()));
    EXPECT_FALSE(Shown(Env("EnvActionButtons")));
    EXPECT_FALSE(Shown(Mon()));
    EXPECT_EQ(ImageAt(Env("EnvFillImage"))->type, engine::ImageType::Filled);
    Run(1.0f);
    EXPECT_NEAR(EnvFill(), 0.25f, 0.01f);
    Run(1.02f);
    EXPECT_FLOAT_EQ(EnvFill(), 0.5f);
    EXPECT_EQ(TextOf(Env("EnvUnlockPer")), "50%");
    EXPECT_FLOAT_EQ(GameData::Instance().EnvUnlockPercentage, 50.0f);
    EXPECT_FLOAT_EQ(StoredGame().EnvUnlockPercentage, 0.0f);  // written by the next save
    EXPECT_TRUE(Shown(Env()));
    Run(1.0f);
    EXPECT_FALSE(Shown(Env()));
    EXPECT_TRUE(Shown(Mon()));
    // The next monster to unlock (Shadow) is shown under and in the gauge.
    EXPECT_EQ(ImageAt(Mon("MonsterFillImage"))->sprite, "Monster_Shadow");
    EXPECT_EQ(ImageAt(Mon("MonsterBaseImage"))->sprite, "Monster_Shadow");
    Run(2.9f);
    EXPECT_TRUE(Shown(Mon()));
    EXPECT_EQ(TextOf(Mon("MonsterUnlockPer")), "33%");
    Run(0.2f);
    EXPECT_FALSE(Shown(Mon()));
}

// From 50 the gauge fills completely, reads 100% and waits for the player's choice.
TEST_F(LevelUIRewards, EnvironmentFromHalfCompletesAndWaitsForTheChoice) {
    GameData::Instance().EnvUnlockPercentage = 50.0f;
    Win();
    Run(1.0f);
    EXPECT_EQ(TextOf(Env("EnvUnlockPer")), "75%") << "while filling, the label reads the bar";
    Run(1.1f);
    EXPECT_FLOAT_EQ(EnvFill(), 1.0f);
    EXPECT_EQ(TextOf(Env("EnvUnlockPer")), "100%");
    EXPECT_TRUE(Shown(Env("EnvActionButtons")));
    Run(5.0f);
    EXPECT_TRUE(Shown(Env()));
    EXPECT_FALSE(Shown(Mon()));  // the monster step waits for the choice

    Tap(Env("EnvActionButtons/EnvDecline"));
    EXPECT_FALSE(Shown(Env()));
    EXPECT_TRUE(Shown(Mon()));
    EXPECT_TRUE(StoredGame().IsEnvironmetClaimed);
    EXPECT_FLOAT_EQ(StoredGame().EnvUnlockPercentage, 100.0f);
}

// Progress left at 100 without an answer: the next win fills to full again and asks again.
TEST_F(LevelUIRewards, EnvironmentLeftFullWithoutAChoiceAsksAgain) {
    GameData::Instance().EnvUnlockPercentage = 100.0f;
    Win();
    EXPECT_FLOAT_EQ(EnvFill(), 1.0f);
    Run(2.1f);
    EXPECT_FLOAT_EQ(GameData::Instance().EnvUnlockPercentage, 100.0f);
    EXPECT_EQ(TextOf(Env("EnvUnlockPer")), "100%");
    EXPECT_TRUE(Shown(Env("EnvActionButtons")));
}

TEST_F(LevelUIRewards, EnvironmentClaimedWithAnAdStartsTheMonsterStepAtOnce) {
    AdsRig::Start(engine);
    GameData::Instance().EnvUnlockPercentage = 50.0f;
    Win();
    Run(2.1f);
    Tap(Env("EnvActionButtons/EnvClaim"));
    EXPECT_TRUE(Logged("Ads: ShowRewarded GamePlay_EnvClaim"));
    EXPECT_TRUE(Shown(Mon()));
    ASSERT_TRUE(AdsRig::Watch(engine));
    EXPECT_TRUE(RunUntil([this] { return !Shown(Env()); }, 0.1f));
    EXPECT_TRUE(GameData::Instance().IsEnvironmetClaimed);
    EXPECT_TRUE(StoredGame().IsEnvironmetClaimed);
}

// Offline no ad plays: the monster step has started and the game is saved without the flag,
// and the environment panel stays open for another try.
TEST_F(LevelUIRewards, EnvironmentClaimWithoutTheAdKeepsThePanelOpen) {
    GameData::Instance().EnvUnlockPercentage = 50.0f;
    Win();
    Run(2.1f);
    engine::Device::SetOffline(true);
    Tap(Env("EnvActionButtons/EnvClaim"));
    Run(1.0f);
    engine::Device::SetOffline(false);
    EXPECT_TRUE(Shown(Env()));
    EXPECT_TRUE(Shown(Mon()));
    EXPECT_FALSE(GameData::Instance().IsEnvironmetClaimed);
    EXPECT_FALSE(StoredGame().IsEnvironmetClaimed);
    EXPECT_FLOAT_EQ(StoredGame().EnvUnlockPercentage, 100.0f);
}

// Claiming again after ads that did not play, then declining, still moves the monster gauge once;
// a skip granted afterwards opens the panel again without another step of either gauge.
TEST_F(LevelUIRewards, EachGaugeStepsOnceALevel) {
    GameData::Instance().EnvUnlockPercentage = 50.0f;
    Win();
    Run(2.1f);
    engine::Device::SetOffline(true);
    for (int press = 0; press < 3; ++press) {
        Tap(Env("EnvActionButtons/EnvClaim"));
        Run(0.5f);
    }
    engine::Device::SetOffline(false);
    Tap(Env("EnvActionButtons/EnvDecline"));
    Run(3.0f);
    EXPECT_FLOAT_EQ(MonsterData::Instance().AllMonsters[1].UnlockingPercentage, 33.0f);
    EXPECT_FALSE(MonsterData::Instance().AllMonsters[1].IsUnlocked);
    EXPECT_FLOAT_EQ(StoredRoster().AllMonsters[1].UnlockingPercentage, 33.0f);

    UI().SkipLevel();
    Run(4.0f);
    EXPECT_FLOAT_EQ(MonsterData::Instance().AllMonsters[1].UnlockingPercentage, 33.0f);
    EXPECT_FLOAT_EQ(GameData::Instance().EnvUnlockPercentage, 100.0f);
}

// Frame by frame, from the gauge's first step to its last, each label reads its own bar: no figure
// behind or ahead of the fill, whatever the stored progress it starts from.
TEST_F(LevelUIRewards, EachLabelReadsItsBarWhileItFills) {
    struct Case {
        const char* name;
        float env;       // stored environment progress
        bool envClaimed;
        float monster;   // stored progress of the next monster
        std::string panel, fill, label;
        std::string first, last;  // what the label reads on the first and the last frame of the fill
    };
    const Case cases[] = {
        {"environment from 0", 0, false, 0, Env(), Env("EnvFillImage"), Env("EnvUnlockPer"), "0%", "50%"},
        {"environment from 50", 50, false, 0, Env(), Env("EnvFillImage"), Env("EnvUnlockPer"), "50%", "100%"},
        {"monster from 33", 0, true, 33, Mon(), Mon("MonsterFillImage"), Mon("MonsterUnlockPer"), "33%", "66%"},
        {"monster from 66", 0, true, 66, Mon(), Mon("MonsterFillImage"), Mon("MonsterUnlockPer"), "66%", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetRecords();
        PlayerPrefs::DeleteAll();
        GameData::Instance().EnvUnlockPercentage = c.env;
        GameData::Instance().IsEnvironmetClaimed = c.envClaimed;
        MonsterData::Instance().AllMonsters[1].UnlockingPercentage = c.monster;
        Win();
        ASSERT_TRUE(Shown(c.panel));
        EXPECT_EQ(TextOf(c.label), c.first);
        int mismatches = 0;
        for (int frame = 0; frame < 2 * 60; ++frame) {
            const std::string bar = std::to_string(std::lround(ImageAt(c.fill)->fillAmount() * 100.0f)) + "%";
            if (TextOf(c.label) != bar && ++mismatches < 3)
                ADD_FAILURE() << "frame " << frame << ": the label reads " << TextOf(c.label) << " over a bar at " << bar;
            engine.Frame(kFrame);
        }
        Run(0.1f);
        EXPECT_EQ(TextOf(c.label), c.last);
        EXPECT_EQ(mismatches, 0);
    }
}

TEST_F(LevelUIRewards, ClaimedEnvironmentGoesStraightToTheMonsterGauge) {
    GameData::Instance().IsEnvironmetClaimed = true;
    Win();
    EXPECT_FALSE(Shown(Env()));
    EXPECT_TRUE(Shown(Mon()));
    EXPECT_EQ(TextOf(Mon("MonsterUnlockPer")), "0%");
    Run(2.1f);
    EXPECT_EQ(TextOf(Mon("MonsterUnlockPer")), "33%");
    EXPECT_FLOAT_EQ(StoredRoster().AllMonsters[1].UnlockingPercentage, 33.0f);  // saved at once
    Run(1.0f);
    EXPECT_FALSE(Shown(Mon()));
}

// From 66 the gauge fills to 0.99, then jumps to full; the monster is unlocked and saved before the
// player chooses. Declining keeps it unlocked but not owned; claiming through the ad owns it.
TEST_F(LevelUIRewards, MonsterFromTwoThirdsUnlocksAndSavesBeforeTheChoice) {
    AdsRig::Start(engine);
    for (bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claim" : "decline");
        ForgetRecords();
        PlayerPrefs::DeleteAll();
        GameData::Instance().IsEnvironmetClaimed = true;
        MonsterData::Instance().AllMonsters[1].UnlockingPercentage = 66.0f;
        Win();
        Run(1.99f);
        EXPECT_NEAR(MonsterFill(), 0.99f, 0.01f);
        EXPECT_FALSE(Shown(Mon("MonsterActionButtons")));
        Run(0.05f);
        EXPECT_FLOAT_EQ(MonsterFill(), 1.0f);
        EXPECT_EQ(TextOf(Mon("MonsterUnlockPer")), "100%");
        EXPECT_TRUE(Shown(Mon("MonsterActionButtons")));
        MonsterData stored = StoredRoster();
        EXPECT_TRUE(stored.AllMonsters[1].IsUnlocked);
        EXPECT_FLOAT_EQ(stored.AllMonsters[1].UnlockingPercentage, 100.0f);
        EXPECT_FALSE(stored.AllMonsters[1].IsClaimed);
        Run(3.0f);
        EXPECT_TRUE(Shown(Mon()));  // waits for the choice

        Tap(Mon(claim ? "MonsterActionButtons/MonsterClaim" : "MonsterActionButtons/MonsterDecline"));
        if (claim) {
            EXPECT_TRUE(Logged("Ads: ShowRewarded GamePlay_MosnterClaim"));
            ASSERT_TRUE(AdsRig::Watch(engine));
            EXPECT_TRUE(RunUntil([this] { return !Shown(Mon()); }, 0.1f));
        }
        EXPECT_FALSE(Shown(Mon()));
        stored = StoredRoster();
        EXPECT_TRUE(stored.AllMonsters[1].IsUnlocked);
        EXPECT_EQ(stored.AllMonsters[1].IsClaimed, claim);
        EXPECT_EQ(MonsterData::Instance().MonsterIndex(), 2);
    }
}

// A stored progress off the 33-step grid still completes once it passes 99 instead of climbing on.
TEST_F(LevelUIRewards, MonsterProgressOffTheGridStillCompletes) {
    GameData::Instance().IsEnvironmetClaimed = true;
    MonsterData::Instance().AllMonsters[1].UnlockingPercentage = 70.0f;
    Win();
    Run(2.1f);
    EXPECT_EQ(TextOf(Mon("MonsterUnlockPer")), "100%");
    EXPECT_TRUE(StoredRoster().AllMonsters[1].IsUnlocked);
}

TEST_F(LevelUIRewards, EveryMonsterUnlockedShowsNoMonsterPanel) {
    GameData::Instance().IsEnvironmetClaimed = true;
    for (auto& m : MonsterData::Instance().AllMonsters) m.IsUnlocked = true;
    Win();
    ASSERT_EQ(MonsterData::Instance().MonsterIndex(), 5);
    Run(5.0f);
    EXPECT_FALSE(Shown(Mon()));
    EXPECT_FALSE(Shown(Env()));
}

// The reward sequence runs on scaled time: the double-coins reward or a pause during it holds it.
TEST_F(LevelUIRewards, GaugesStandStillWhileTheGameIsPaused) {
    Win();
    Run(1.0f);
    const float part = EnvFill();
    engine::Time::SetTimeScale(0.0f);
    Run(3.0f);
    EXPECT_FLOAT_EQ(EnvFill(), part);
    engine::Time::SetTimeScale(1.0f);
    Run(1.1f);
    EXPECT_FLOAT_EQ(EnvFill(), 0.5f);
}

}  // namespace
