/*
 * Plays the level's opening through the LevelDirectorTest fixture, from the scene's start to the
 * hiders in hiding or the player's own monster in place. Three tests build the level, then step
 * frames until a panel or object changes and check the state at that moment, so each wait starts
 * where the previous one left the level. Their paths part at the role panel: closing it turns one
 * hider into the monster, a prop button changes the player's prop, and the monster option changes
 * the player's role. The first test calls the director's shuffles directly instead.
 */
#include "tests/game/AdsRig.h"
#include <set>

#include "LevelDirectorTest.h"
#include "engine/device/Device.h"

using engine::Vector3;

namespace {
// Distance over the ground: both heights are set to 0, so a pivot above or below its spawn point
// doesn't count. For example, (3, 2, 0) and (0, 0, 4) are 5 apart.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}
}  // namespace

// The draws behind the level: distinct indices, a shuffled range of prop kinds and the shuffled
// names each reach every order of their entries.
TEST_F(LevelDirectorTest, ShufflesReachEveryOrder) {
    Load([&](engine::Scene&) {
        director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
        GiveLevels(*director);
        // The director is switched off so that only the direct calls below use it, not its own
        // level sequence.
        director->SetEnabled(false);
    });
    EXPECT_EQ(director->GetRandomIndices(1, 1), std::vector<int>{0});
    EXPECT_TRUE(director->GetRandomIndices(4, 0).empty());
    // Both bounds are inclusive: 7 to 7 gives one kind, and 5 to 10 below gives six.
    EXPECT_EQ(director->ShuffleEnum<AllProps>(7, 7), std::vector<AllProps>{AllProps::Knife});
    for (int i = 0; i < 50; ++i) {
        std::vector<int> idx = director->GetRandomIndices(8, 5);
        ASSERT_EQ(idx.size(), 5u);
        EXPECT_EQ(std::set<int>(idx.begin(), idx.end()).size(), 5u) << "indices are distinct";
        for (int v : idx) EXPECT_TRUE(v >= 0 && v < 8);
        std::vector<AllProps> run = director->ShuffleEnum<AllProps>(5, 10);
        // Sorting removes the random order, so comparing entry k with 5 + k shows that each kind
        // from 5 to 10 came up exactly once.
        std::sort(run.begin(), run.end());
        ASSERT_EQ(run.size(), 6u);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(run[static_cast<size_t>(k)], static_cast<AllProps>(5 + k));
    }

    std::set<std::vector<int>> indexOrders;
    std::set<std::vector<AllProps>> propOrders;
    std::set<std::vector<std::string>> nameOrders;
    // Three entries have 3! = 6 orders. With an even shuffle, the chance that 300 draws miss one
    // of them is about 6 * (5/6)^300, roughly 1e-23, so a missing order means the shuffle can't
    // produce it.
    for (int i = 0; i < 300; ++i) {
        indexOrders.insert(director->GetRandomIndices(3, 3));
        propOrders.insert(director->ShuffleEnum<AllProps>(20, 22));
        // The names are shuffled in place, so they are reset before each draw. Otherwise the
        // shuffles would build on each other, and even one that only ever swapped the same
        // neighbours could reach many orders over time.
        director->Names = {"Ann", "Bob", "Cid"};
        director->ShuffleNames();
        nameOrders.insert(director->Names);
    }
    EXPECT_EQ(indexOrders.size(), 6u);
    EXPECT_EQ(propOrders.size(), 6u);
    EXPECT_EQ(nameOrders.size(), 6u);
}

// From the scene's start to the hide phase: the names list read clean, the player's character
// with its default prop, the camera sweeps, the AI hiders appearing, the role panel holding
// everything, the reveal removing one hider from the level and the board before the props are
// handed out, and the hiders walking off to hide.
TEST_F(LevelDirectorTest, IntroductionOfTheHideRole) {
    // Mixes the cases the reader must handle: padding by spaces and a tab, both CRLF and LF
    // endings, an empty line, a line of spaces only, and a last name with no line ending. Five
    // names must remain.
    WriteNames("  Ann \r\n\r\n\tBob\n   \nCid  \r\nDan\r\n\r\nEve");
    Build();
    std::vector<std::string> names = director->Names;
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Cid", "Dan", "Eve"}));
    // The slots have fixed uses: 0 is the player's default prop, those from 1 on go to the hiders
    // left after the reveal, and 5 to 10 fill the role panel's buttons.
    ASSERT_EQ(director->shuffledProps.size(), 15u);
    PlayerManager* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(PlayerObject()->name, "YOU");
    EXPECT_EQ(player->PropType, director->shuffledProps[0]) << "the default prop";
    EXPECT_LT(Flat(PlayerObject()->transform().position(), kSafe), 1e-3f);
    EXPECT_EQ(Board(), std::vector<std::string>{"YOU"});
    EXPECT_EQ(rig->m_Follow.Get(), PlayerObject());

    // Time advances in whole frames, so the moment is checked to within two and a half frames.
    EXPECT_NEAR(SecondsUntil([&] { return Shown("FindingPlayers"); }, 3.0f), 2.0f, 2.5f * kFrame);
    EXPECT_NEAR(rig->m_XAxis.Value, -40.0f, 1.0f);
    EXPECT_NEAR(rig->m_Lens.FieldOfView, 80.0f, 0.2f);
    Run(2.1f);
    EXPECT_LT(rig->m_XAxis.Value, 40.0f) << "the sweep stops just short of its end";
    EXPECT_GT(rig->m_XAxis.Value, 39.0f);
    EXPECT_LT(rig->m_Lens.FieldOfView, 90.0f);
    EXPECT_GT(rig->m_Lens.FieldOfView, 89.5f);

    UntilRolePanel();
    EXPECT_EQ(Played(ClipType::AIPlayerFound), static_cast<size_t>(kAICount));
    ASSERT_EQ(director->SelectedAIPlayers.size(), static_cast<size_t>(kAICount));
    // The board is compared as an ordered list: the player first, then the hiders in the order of
    // SelectedAIPlayers.
    std::vector<std::string> created{"YOU"};
    for (int i = 0; i < kAICount; ++i) {
        AIManager* ai = director->SelectedAIPlayers[static_cast<size_t>(i)]->GetComponent<AIManager>();
        // One index ties a hider together: hider i takes name i and stands at spawn point i.
        EXPECT_EQ(ai->AI_ID, director->Names[static_cast<size_t>(i)]);
        EXPECT_EQ(ai->gameObject().name, ai->AI_ID);
        EXPECT_LT(
            Flat(ai->transform().position(), director->AISpawnPoints[static_cast<size_t>(i)]->transform().position()),
            1e-3f);
        created.push_back(ai->AI_ID);
    }
    EXPECT_EQ(Board(), created);
    EXPECT_FALSE(Shown("FindingPlayers"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::GameObject* buttons = UIObject("ChooseRolePanel/PropButtons");
    ASSERT_EQ(buttons->transform().childCount(), 6);
    for (int j = 5; j <= 10; ++j)
        EXPECT_NE(buttons->transform().Find(ToString(director->shuffledProps[static_cast<size_t>(j)])), nullptr);

    // The panel freezes the level: no reveal, no camera movement (the sweep that started on the
    // panel's frame took that frame's step).
    engine.Frame(kFrame);
    const float fov = rig->m_Lens.FieldOfView;
    EXPECT_LT(fov, 90.1f);
    // Once the panel closes, the reveal comes within half a second, so five seconds without one
    // show that the freeze holds.
    Run(5.0f);
    EXPECT_EQ(director->SelectedAIPlayers.size(), static_cast<size_t>(kAICount));
    EXPECT_EQ(rig->m_Lens.FieldOfView, fov);
    EXPECT_TRUE(Shown("ChooseRolePanel"));

    // Taken before the panel closes, because the revealed hider drops out of SelectedAIPlayers.
    // Refs are used because that hider is destroyed later: a Ref then tests false, where a raw
    // pointer would dangle.
    std::vector<engine::Ref<AIManager>> all;
    for (AIManager* ai : Hiders()) all.emplace_back(ai);
    Tap("ChooseRolePanel/Close");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return director->SelectedAIPlayers.size() == kAICount - 1u; }, 0.5f));
    engine::Ref<AIManager> revealed;
    // The revealed hider is the one no longer in the director's list. It leaves that list before
    // its object goes, so it can still be inspected here.
    for (auto& ai : all)
        if (std::none_of(director->SelectedAIPlayers.begin(), director->SelectedAIPlayers.end(),
                         [&](const auto& h) { return h.Get() == &ai->gameObject(); }))
            revealed = ai;
    ASSERT_TRUE(revealed);
    EXPECT_TRUE(revealed->MonsterMesh[static_cast<size_t>(director->MonsterIndex)]->activeSelf());
    std::vector<std::string> board{"YOU"};
    for (AIManager* ai : Hiders()) board.push_back(ai->AI_ID);
    EXPECT_EQ(Board(), board) << "the revealed monster leaves the board, the others keep their order";
    ASSERT_TRUE(RunUntil([&] { return !revealed; }, 3.5f)) << "the revealed hider leaves the level";

    // The props are handed out: shuffledProps[1] onwards, in order, to those left.
    std::vector<AIManager*> hiders = Hiders();
    // Waits for the first hider only; the loop then checks the rest without running another frame,
    // so they must all have changed by then.
    ASSERT_TRUE(RunUntil([&] { return ShowsProp(*hiders[0]); }, 2.0f));
    for (size_t k = 0; k < hiders.size(); ++k) {
        // Offset by one because slot 0 is the player's: with three hiders left, they take slots 1,
        // 2 and 3.
        EXPECT_EQ(hiders[k]->PropType, director->shuffledProps[k + 1]);
        EXPECT_TRUE(ShowsProp(*hiders[k]));
    }
    EXPECT_TRUE(player->CurrentProp()->gameObject().activeSelf());
    EXPECT_FALSE(player->PlayerModel->activeSelf());
    EXPECT_FALSE(player->IDCanvas->gameObject().activeSelf());

    // Back to their bodies; the countdown and the movement controls; then their walks.
    EXPECT_NEAR(SecondsUntil([&] { return Shown("TimerObject"); }, 3.0f), 2.0f, 2.5f * kFrame);
    for (AIManager* ai : hiders) EXPECT_FALSE(ShowsProp(*ai));
    EXPECT_TRUE(UIManager::Instance()->isTimerRunning);
    EXPECT_TRUE(Shown("MobileInputs"));
    EXPECT_TRUE(Shown("RestartBtn"));
    EXPECT_TRUE(player->CurrentProp()->gameObject().activeSelf()) << "the player hides as its prop";
    ASSERT_TRUE(RunUntil(
        [&] { return std::all_of(hiders.begin(), hiders.end(), [](AIManager* a) { return ShowsProp(*a); }); }, 10.0f))
        << "the hiders did not hide";
    std::set<const AITargetManager*> waypoints;
    for (AIManager* ai : hiders) {
        waypoints.insert(ai->AITarget.Get());
        // The hiders walk here, so stopping within half a unit is enough; in the monster role they
        // are placed and must match almost exactly.
        EXPECT_LT(Flat(ai->transform().position(), ai->AITarget->transform().position()), 0.5f);
    }
    EXPECT_EQ(waypoints.size(), hiders.size()) << "no two hiders share a first waypoint";
    EXPECT_EQ(MonsterCount(), 0u);
    EXPECT_EQ(Board(), board);
}

// A prop button asks for a rewarded ad; without a reward nothing changes and the panel keeps the
// level frozen; a granted reward sets the player's prop and closes the panel.
TEST_F(LevelDirectorTest, ChosenPropReplacesTheDefault) {
    AdsRig::Start(engine);
    Build();
    UntilRolePanel();
    // Slot 7 lies within 5 to 10, the slots that have a button on the panel.
    const AllProps chosen = director->shuffledProps[7];
    const std::string button = "ChooseRolePanel/PropButtons/" + std::string(ToString(chosen));

    // Offline, the request is still logged but brings no reward. The frames run after the tap
    // leave time for a late one to show up.
    engine::Device::SetOffline(true);
    Tap(button);
    Run(2.0f);
    EXPECT_EQ(Logged("Ads: ShowRewarded GamePlay_ChooseProp"), 1u);
    EXPECT_TRUE(Shown("ChooseRolePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(ThePlayer()->PropType, director->shuffledProps[0]);

    // The same button must work again, so a request without a reward must not use it up.
    engine::Device::SetOffline(false);
    Tap(button);
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(RunUntil([&] { return !Shown("ChooseRolePanel"); }, 0.5f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ThePlayer()->PropType, chosen);
    EXPECT_FALSE(director->isPlayerMonster);
    ASSERT_TRUE(RunUntil([&] { return Shown("TimerObject"); }, 10.0f));
    // PropsList is indexed by the prop's enum value, not by its slot in shuffledProps.
    EXPECT_TRUE(ThePlayer()->PropsList[static_cast<size_t>(chosen)]->activeSelf())
        << "the player hides as the chosen prop";
}

// The monster role: the player's record and body leave before the hunt, the hiders hide in one
// step, and after the 3-2-1 countdown the player's monster stands at its spawn point, turned by
// the drags, seen through its own camera.
TEST_F(LevelDirectorTest, MonsterRole) {
    AdsRig::Start(engine);
    Build();
    UntilRolePanel();
    Tap("ChooseRolePanel/MonsterOption");
    ASSERT_TRUE(AdsRig::Watch(engine));
    ASSERT_TRUE(RunUntil([&] { return !Shown("ChooseRolePanel"); }, 0.5f));
    EXPECT_EQ(Logged("Ads: ShowRewarded BeTheMonster"), 1u);
    EXPECT_TRUE(director->isPlayerMonster);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The board starts with the player and the hiders; it shrinks by one row when the player's
    // record goes.
    ASSERT_TRUE(RunUntil([&] { return Board().size() == kAICount; }, 0.5f));
    std::vector<std::string> board;
    for (AIManager* ai : Hiders()) board.push_back(ai->AI_ID);
    EXPECT_EQ(Board(), board) << "only the AI hiders are on the board";
    EXPECT_EQ(director->SelectedAIPlayers.size(), static_cast<size_t>(kAICount)) << "no hider is revealed";
    EXPECT_TRUE(ThePlayer()->MonsterMesh[static_cast<size_t>(director->MonsterIndex)]->activeSelf());

    // The player's object is gone from here on, so the later checks go through the director's
    // PlayerMonster.
    ASSERT_TRUE(RunUntil([&] { return PlayerObject() == nullptr; }, 8.0f)) << "the player's body stays";
    EXPECT_FALSE(Shown("TimerObject"));
    ASSERT_TRUE(RunUntil([&] { return Shown("WaitPanel"); }, 2.0f));
    std::set<const AITargetManager*> waypoints;
    for (AIManager* ai : Hiders()) {
        EXPECT_TRUE(ShowsProp(*ai)) << ai->AI_ID << " did not hide at once";
        EXPECT_FALSE(ai->IDCanvas->gameObject().activeSelf()) << "a name over a prop gives " << ai->AI_ID << " away";
        ASSERT_TRUE(ai->AITarget);
        EXPECT_LT(Flat(ai->transform().position(), ai->AITarget->transform().position()), 1e-3f);
        waypoints.insert(ai->AITarget.Get());
    }
    EXPECT_EQ(waypoints.size(), static_cast<size_t>(kAICount));
    EXPECT_TRUE(Shown("MobileInputs"));
    // The movement controls are shown as a group, so the hide control has to be hidden separately
    // within it.
    EXPECT_FALSE(hideControl->IsVisible()) << "the monster is offered the hide control";

    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(director->PlayerMonster); }, 5.0f));
    EXPECT_FALSE(Shown("WaitPanel"));
    EXPECT_TRUE(Shown("ScanPanel"));
    EXPECT_FALSE(Shown("MobileInputs"));
    EXPECT_FALSE(orbitObjects->activeSelf());
    PlayerMonsterAI* pm = director->PlayerMonster.Get();
    EXPECT_EQ(drag->player.Get(), &pm->gameObject());
    EXPECT_FLOAT_EQ(pm->m_camera->fieldOfView, 105.0f);
    // Full distance rather than Flat, so the monster's height has to match its spawn point too.
    EXPECT_LT(glm::distance(pm->transform().position(), Vector3(0, 0, -6)), 1e-3f);
    EXPECT_EQ(Played(ClipType::HuntBegin), 1u);
    EXPECT_EQ(MonsterCount(), 0u) << "no computer monster in this role";
}
