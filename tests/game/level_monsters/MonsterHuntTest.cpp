#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Captions.h"
#include "game/level/MonsterAI.h"
#include "game/shell/GameSettings.h"
#include "game/level_hiders/HideLevelScene.h"

using engine::GameObject;
using engine::Vector3;

// The hunt of the hide role: a kitchen floor with region A (6 x 6 m around the origin, where a Pan
// belongs) and region B (4 x 4 m at x = 10, a Pan belongs there too). The director keeps the route
// and the board; the hunt starts with the scene's hide control, the monster comes from z = -8.
class MonsterHuntTest : public HideLevelTest {
protected:
    struct Hider {
        std::string name;
        AllProps prop;
        Vector3 at;
    };
    // Spots in region A clear of the monster's paths between its stops.
    static Vector3 Spot(int i) {
        const Vector3 spots[] = {Vector3(2.6f, 0, 0), Vector3(-2.6f, 0, 0), Vector3(0, 0, 2.6f), Vector3(0, 0, -2.6f)};
        return spots[i];
    }
    static inline const Vector3 kInB{10, 0, 0};

    std::vector<AllProps> ownA{AllProps::Pan};
    std::vector<AllProps> expectedA;
    std::vector<Hider> hiders;
    AllProps playerProp = AllProps::Pan;
    Vector3 playerAt = kInB;
    // The monster's stops: the corners of a square in region A, or four points beyond it.
    bool stopsBeyondA = false;
    std::function<void()> extra;

    GamePlayHandler* director = nullptr;
    PropsRegionHandler* regionA = nullptr;
    PlayerManager* player = nullptr;
    std::vector<AIManager*> ai;

    void Build() {
        Load([this](engine::Scene&) {
            Floor();
            Sounds();
            regionA = Region("RegionA", Vector3(0, 1, 0), Vector3(6, 2, 6), ownA, expectedA);
            Region("RegionB", Vector3(10, 1, 0), Vector3(4, 2, 4), {AllProps::Pan});
            director = engine::GameObject::Create("Director")->AddComponent<GamePlayHandler>();
            GiveLevels(*director);
            director->SetEnabled(false);  // the route keeper; its introduction is not under test here
            auto hunter = LoadTemplate("Hunters/Huggy");
            director->MonsterTemplates.assign(5, hunter);
            director->MonsterSpawnPoint = Point("MonsterSpawn", Vector3(0, 0, -8));
            director->MonsterParent = Point("Monsters", Vector3(0, 0, 0));
            const float z0 = stopsBeyondA ? 5.0f : -1.5f, z1 = stopsBeyondA ? 7.0f : 1.5f;
            for (const Vector3& p :
                 {Vector3(-1.5f, 0, z0), Vector3(1.5f, 0, z0), Vector3(1.5f, 0, z1), Vector3(-1.5f, 0, z1)})
                director->MonsterTargetPoint.emplace_back(Point("Stop", p, 180.0f));
            director->MonsterMaxTries = 4;

            player = Player(playerProp, playerAt);
            director->SelectedCharacters = {&player->gameObject()};
            director->CurrentCharacter = &player->gameObject();
            director->_PlayerManager = player;
            AddRecord(*director, "YOU");
            for (const Hider& h : hiders) {
                ai.push_back(AIHider(h.name, h.prop, h.at, true, ai.size() % 2 ? "Captain" : "Boss"));
                AddRecord(*director, h.name);
            }
            LevelUI();
            if (extra) extra();
        });
        Run(0.5f);  // everyone settles into the volumes
    }
    // The hide control: the player turns into its prop and the monster comes in.
    void Hunt() {
        director->HidePlayer();
        monster = director->_MonsterAI.Get();
        ASSERT_NE(monster, nullptr);
    }
    // Frames until the monster stands at its n-th stop (1-based); false when it never got there.
    bool UntilStop(int n, float limit = 30.0f) {
        return RunUntil([&] { return director->MonsterTargetIndex == n && monster && monster->hasReachedDestination; },
                        limit);
    }
    bool UntilEnd(float limit = 60.0f) {
        return RunUntil([&] { return Shown("GameEndScreen"); }, limit);
    }

    MonsterAI* monster = nullptr;
};

// One AI hider out of place, the player blending in elsewhere: the hider is eaten at the first
// stop and the monster goes on; the route's end wins the level.
TEST_F(MonsterHuntTest, OutOfPlaceHiderIsEatenAndTheHuntGoesOn) {
    hiders = {{"Ann", AllProps::Book, Spot(0)}, {"Bob", AllProps::Pan, Spot(1)}};
    Build();
    engine::Ref<GameObject> ann(&ai[0]->gameObject());
    Hunt();
    ASSERT_TRUE(UntilStop(1));
    ASSERT_TRUE(RunUntil([&] { return Caught(*director, "Ann"); }, 3.0f)) << "Ann was not caught at the first stop";
    EXPECT_EQ(TextOf("DiscoveredPanel/DiscoveredText"), "Ann\nEliminated");
    EXPECT_EQ(monster->_AIManager.Get(), ai[0]);
    Run(1.0f);
    EXPECT_FALSE(ann) << "the eaten hider leaves the level";
    EXPECT_NEAR(SecondsUntil([&] { return !monster->hasReachedDestination; }, 3.0f), 1.0f, 0.1f)
        << "the catch takes 3 s from the grab, then the monster walks on";
    ASSERT_TRUE(UntilStop(2)) << "the hunt goes on";

    ASSERT_TRUE(UntilEnd());
    EXPECT_EQ(EndTitle(), "Round Won");
    EXPECT_EQ(TextOf("GameEndScreen/Window/EndReason"), "2 of 3 hiders blended in");
    EXPECT_FALSE(Caught(*director, "Bob"));
    EXPECT_FALSE(Caught(*director, "YOU"));
    EXPECT_EQ(BoardRows(), 3u);
    EXPECT_EQ(Played(ClipType::Scream), 1u);
    EXPECT_EQ(Played(ClipType::HunterEat), 1u);
    // Ann's left-over entry does not hold the monster up: the other stops throw the region's Pan.
    EXPECT_EQ(Played(ClipType::ObjectGrab), 4u);
    EXPECT_EQ(Played(ClipType::GrabAndThrow), 3u) << "each thrown prop is heard flying";
    EXPECT_FALSE(monster->canMove);
}

// Heavy footsteps while the monster walks, none while it stands; captioned while captions are on.
TEST_F(MonsterHuntTest, ItsFootstepsSoundWhileItWalksAndAreCaptioned) {
    Build();
    GameSettings::Current().Captions = true;
    GameSettings::SaveAndApply();
    Hunt();
    ASSERT_TRUE(UntilStop(1));
    const size_t walking = Played(ClipType::MonsterSteps);
    EXPECT_GE(walking, 2u) << "a step every so often on the way to its first stop";
    const std::vector<std::string> lines = engine::Captions::Showing();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[Heavy footsteps]"), lines.end());
    Run(0.9f);  // it stands at the stop before it inspects
    EXPECT_EQ(Played(ClipType::MonsterSteps), walking);
    GameSettings::Current() = GameSettings{};
    GameSettings::SaveAndApply();
}

// The player and an AI hider both out of place in the region: the player is caught, whichever of
// them came into the region first, and the level is lost 7 s after the grab begins.
TEST_F(MonsterHuntTest, PlayerIsPreferredOverAnAIHider) {
    for (bool playerFirst : {true, false}) {
        SCOPED_TRACE(playerFirst ? "player entered first" : "AI hider entered first");
        const Vector3 away(-15, 0, 15);
        hiders = {{"Ann", AllProps::Book, playerFirst ? away : Spot(0)}};
        playerProp = AllProps::Knife;
        playerAt = playerFirst ? Spot(3) : away;
        ai.clear();
        Build();
        // The one who waited outside walks in now.
        if (playerFirst)
            ai[0]->transform().SetPosition(Spot(0));
        else
            player->transform().SetPosition(Spot(3));
        Run(0.5f);
        ASSERT_EQ(regionA->OtherProps.size(), 2u);
        EXPECT_EQ(regionA->OtherProps[0]->_PropsType, playerFirst ? PropsType::PlayerProps : PropsType::AIProps);

        Hunt();
        ASSERT_TRUE(UntilStop(1));
        const float grab = SecondsUntil([&] { return Played(ClipType::ObjectGrab) == 1; }, 2.0f);
        EXPECT_NEAR(grab, 1.0f, 0.05f) << "the inspection follows a 1 s pause";
        const float lost = SecondsUntil([&] { return Shown("GameEndScreen"); }, 10.0f);
        EXPECT_NEAR(lost, 7.0f, 0.05f);
        EXPECT_EQ(EndTitle(), "You Were Found");
        // Why: the place it looked, the player's prop, what belongs there.
        EXPECT_EQ(TextOf("GameEndScreen/Window/EndReason"),
                  "The monster looked in the RegionA: a Knife does not belong there.\nIt expects Pan.");
        EXPECT_TRUE(Caught(*director, "YOU"));
        EXPECT_FALSE(Caught(*director, "Ann"));
        EXPECT_EQ(Played(ClipType::ObjectGrab), 1u) << "one grab, the player's";
        EXPECT_EQ(Played(ClipType::Scream), 1u);
        EXPECT_EQ(Played(ClipType::HuntryLaugh), 1u);
        Run(5.0f);
        EXPECT_EQ(director->MonsterTargetIndex, 1) << "after catching the player the monster goes nowhere";
    }
}

// While a caught hider hangs in the monster's hand it is still listed in the region around the
// monster; an inspection then passes it over and takes the other one out of place.
TEST_F(MonsterHuntTest, HiderInTheHandIsPassedOver) {
    hiders = {{"Ann", AllProps::Book, Spot(0)}, {"Bob", AllProps::Book, Spot(1)}};
    Build();
    Hunt();
    ASSERT_TRUE(UntilStop(1));
    ASSERT_TRUE(RunUntil([&] { return Played(ClipType::ObjectGrab) == 1; }, 1.5f));
    Run(1.2f);
    AIManager* held = monster->_AIManager.Get();
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(held->transform().IsChildOf(monster->transform()));
    AIManager* other = held == ai[0] ? ai[1] : ai[0];
    ASSERT_EQ(regionA->OtherProps.size(), 2u) << "the held hider is still inside the volume";

    monster->GrabProps();
    ASSERT_EQ(monster->GrabableProps.size(), 1u);
    EXPECT_EQ(monster->GrabableProps[0].Get(), other->CurrentProp());
    EXPECT_EQ(monster->_AIManager.Get(), other);
}

// Every hider blends in and the region has a prop of its own: the monster grabs it 1 s into the
// stop, lets go half a second later with an impulse of 10 straight up, and walks on a second after.
TEST_F(MonsterHuntTest, WhenAllBlendInItThrowsARegionPropStraightUp) {
    hiders = {{"Ann", AllProps::Pan, Spot(0)}};
    Build();
    PropsManager* pan = regionA->RegionProps[0].Get();
    ASSERT_NE(pan, nullptr);
    auto* body = pan->GetComponent<engine::Rigidbody>();
    Hunt();
    ASSERT_TRUE(UntilStop(1));

    const float grabbed = SecondsUntil([&] { return pan->transform().parent() != nullptr; }, 3.0f);
    EXPECT_NEAR(grabbed, 2.0f, 0.05f);
    EXPECT_EQ(pan->transform().parent(), &monster->handTransform->transform());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::FreezeAll);

    const float released = SecondsUntil([&] { return pan->transform().parent() == nullptr; }, 1.0f);
    EXPECT_NEAR(released, 0.5f, 0.05f);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints::None);
    Run(2 * kFrame);
    const Vector3 v = body->velocity();
    EXPECT_GT(v.y, 9.0f) << "an impulse of 10 on a 1 kg prop";
    EXPECT_LT(v.y, 10.5f);
    EXPECT_LT(glm::length(Vector3(v.x, 0, v.z)), 0.5f) << "straight up";

    const float onwards = SecondsUntil([&] { return !monster->hasReachedDestination; }, 2.0f);
    EXPECT_NEAR(onwards, 1.0f, 0.1f);
    EXPECT_EQ(director->MonsterTargetIndex, 2);
    EXPECT_EQ(Count(regionA->RegionProps, pan), 1u) << "the thrown prop stays the region's";
    EXPECT_FALSE(Caught(*director, "Ann"));
}

// Nothing out of place and nothing of its own to throw: after its 1 s pause the monster moves on.
// A left-over entry of a hider that has been removed from the level changes nothing.
TEST_F(MonsterHuntTest, NothingToDoMovesOnAfterThePause) {
    for (bool removedHider : {false, true}) {
        SCOPED_TRACE(removedHider ? "with the entry of a removed hider" : "hiders blending in");
        ownA = {};
        expectedA = {AllProps::Pan};
        hiders = {{"Ann", removedHider ? AllProps::Book : AllProps::Pan, Spot(0)}};
        ai.clear();
        Build();
        if (removedHider) {
            ai[0]->DestroyMonster();
            Run(0.5f);
            ASSERT_EQ(regionA->OtherProps.size(), 1u) << "removal leaves the entry behind";
        }
        Hunt();
        for (int stop = 1; stop <= 3; ++stop) {
            ASSERT_TRUE(UntilStop(stop)) << "stop " << stop;
            EXPECT_NEAR(SecondsUntil([&] { return !monster->hasReachedDestination; }, 3.0f), 1.0f, 0.05f)
                << "stop " << stop;
            EXPECT_EQ(director->MonsterTargetIndex, stop + 1);
        }
        ASSERT_TRUE(UntilStop(4));
        EXPECT_NEAR(SecondsUntil([&] { return Shown("GameEndScreen"); }, 3.0f), 1.0f, 0.05f);
        EXPECT_EQ(EndTitle(), "Round Won");
        EXPECT_EQ(Played(ClipType::ObjectGrab), 0u);
    }
}

// The player out in the open is caught the moment the monster touches it, on its way to the first
// stop; the grab starts at once and the level is lost 7 s later.
TEST_F(MonsterHuntTest, PlayerInTheOpenIsCaughtOnContact) {
    playerAt = Vector3(0, 0, -5);
    Build();
    ASSERT_FALSE(player->doHaveRegion);
    Hunt();
    ASSERT_TRUE(RunUntil([&] { return Played(ClipType::ObjectGrab) == 1; }, 10.0f)) << "no contact";
    EXPECT_EQ(director->MonsterTargetIndex, 1);
    EXPECT_FALSE(monster->hasReachedDestination) << "caught on the way, before any stop";
    EXPECT_FALSE(monster->canExitPlayerCollider);
    EXPECT_EQ(monster->_PlayerManager.Get(), player);
    engine::Ref<GameObject> body(&player->gameObject());
    const float lost = SecondsUntil([&] { return Shown("GameEndScreen"); }, 10.0f);
    EXPECT_NEAR(lost, 7.0f, 0.05f);
    EXPECT_EQ(EndTitle(), "You Were Found");
    EXPECT_EQ(TextOf("GameEndScreen/Window/EndReason"),
              "Caught on contact outside every region.\nA Pan belongs in the RegionA or in the RegionB.");
    EXPECT_TRUE(Caught(*director, "YOU"));
    EXPECT_FALSE(body) << "the character was eaten";
    EXPECT_EQ(TextOf("DiscoveredPanel/DiscoveredText"), "YOU\nEliminated");
    EXPECT_EQ(Played(ClipType::ObjectGrab), 1u) << "the player is grabbed once";
    EXPECT_EQ(Played(ClipType::Scream), 1u);
    EXPECT_EQ(Played(ClipType::HuntryLaugh), 1u);
}

// Inside a region the player blending in is not caught by contact, even with the monster stopping
// on top of it: that stop still inspects the region (a second later) and throws its Pan, and the
// monster goes on to win the round.
TEST_F(MonsterHuntTest, PlayerInsideARegionIsNotCaughtByContact) {
    playerAt = Vector3(1.5f, 0, -1.5f);  // on one of the monster's stops
    Build();
    ASSERT_TRUE(player->doHaveRegion);
    Hunt();
    bool touched = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (monster && monster->_PlayerManager) touched = true;
            return Shown("GameEndScreen");
        },
        60.0f));
    EXPECT_TRUE(touched) << "the monster never touched the player";
    EXPECT_EQ(EndTitle(), "Round Won");
    EXPECT_FALSE(Caught(*director, "YOU"));
    EXPECT_EQ(Played(ClipType::Scream), 0u);
    EXPECT_EQ(Played(ClipType::ObjectGrab), 4u) << "every stop inspects, the one on top of the player too";
}

// A player out of place that stands right on the monster's stop is not safe there: with contact
// going on, the stop inspects the region a second later than usual and finds the player.
TEST_F(MonsterHuntTest, AStopOnTopOfThePlayerStillInspects) {
    playerProp = AllProps::Knife;
    playerAt = Vector3(-15, 0, 15);
    Build();
    Hunt();
    // The player slips onto the first stop (inside region A) before the monster comes through the door.
    const Vector3 stop =
        director->MonsterTargetPoint[static_cast<size_t>(director->ShuffledTargetPoints[0])]->transform().position();
    player->transform().SetPosition(stop);
    Run(0.3f);
    ASSERT_TRUE(player->doHaveRegion);
    ASSERT_TRUE(UntilStop(1));
    EXPECT_TRUE(monster->_PlayerManager) << "the monster stands against the player";
    const float grab = SecondsUntil([&] { return Played(ClipType::ObjectGrab) == 1; }, 4.0f);
    EXPECT_GT(grab, 1.0f);
    EXPECT_LT(grab, 2.1f) << "inspected at this stop, at most a second after the usual pause";
    EXPECT_EQ(director->MonsterTargetIndex, 1) << "found at the stop it stood on";
    ASSERT_TRUE(UntilEnd(10.0f));
    EXPECT_EQ(EndTitle(), "You Were Found");
    EXPECT_TRUE(Caught(*director, "YOU"));
}

// Found by an inspection, the player steps out of contact within the grab's first second: the
// sequence still eats the hider it started with, marks it caught and announces it.
TEST_F(MonsterHuntTest, ThePlayerFoundSequenceKeepsItsHider) {
    playerProp = AllProps::Knife;
    playerAt = Spot(3);
    Build();
    Hunt();
    ASSERT_TRUE(UntilStop(1));
    ASSERT_TRUE(RunUntil([&] { return Played(ClipType::ObjectGrab) == 1; }, 1.5f));
    // A brush against the monster that starts and ends inside the grab's first second.
    const Vector3 at = player->transform().position();
    player->transform().SetPosition(monster->transform().position() + Vector3(0.3f, 0, 0));
    Run(0.2f);
    player->transform().SetPosition(at);
    ASSERT_TRUE(UntilEnd(8.0f));
    EXPECT_EQ(EndTitle(), "You Were Found");
    EXPECT_TRUE(Caught(*director, "YOU"));
    EXPECT_EQ(Played(ClipType::Scream), 1u);
    EXPECT_TRUE(Logged("YOU\nEliminated") || TextOf("DiscoveredPanel/DiscoveredText") == "YOU\nEliminated");
}

// The monster judges the last region it walked into, even standing outside its volume.
TEST_F(MonsterHuntTest, ItJudgesTheLastRegionItEntered) {
    stopsBeyondA = true;
    hiders = {{"Ann", AllProps::Book, Spot(0)}};
    Build();
    Hunt();
    ASSERT_TRUE(UntilStop(1));
    EXPECT_GT(monster->transform().position().z, 4.0f) << "the stop is outside region A";
    EXPECT_EQ(monster->PropsRegion.Get(), regionA);
    ASSERT_TRUE(RunUntil([&] { return Caught(*director, "Ann"); }, 3.0f));
}

// Found out of place in the region the monster last walked through, the player is carried out of
// that region into the monster's hand, touching the monster in the open: it is still eaten once.
TEST_F(MonsterHuntTest, PlayerFoundFromOutsideTheRegionIsEatenOnce) {
    stopsBeyondA = true;
    playerProp = AllProps::Knife;
    playerAt = Spot(3);
    Build();
    ASSERT_TRUE(player->doHaveRegion);
    Hunt();
    ASSERT_TRUE(UntilStop(1));
    ASSERT_TRUE(RunUntil([&] { return Played(ClipType::ObjectGrab) == 1; }, 1.5f));
    Run(1.2f);
    EXPECT_FALSE(player->doHaveRegion) << "the hand is outside the region";
    ASSERT_TRUE(UntilEnd(8.0f));
    EXPECT_EQ(EndTitle(), "You Were Found");
    Run(8.0f);
    EXPECT_EQ(Played(ClipType::ObjectGrab), 1u);
    EXPECT_EQ(Played(ClipType::Scream), 1u);
    EXPECT_EQ(Played(ClipType::HuntryLaugh), 1u);
    EXPECT_EQ(Played(ClipType::LevelFail), 1u);
}

// Caught at the last stop while the sequence of an earlier catch ends the route: the first ending
// stands, shown once.
TEST_F(MonsterHuntTest, TheFirstEndingStands) {
    stopsBeyondA = true;
    for (int i = 0; i < 4; ++i)
        hiders.push_back({std::string(1, static_cast<char>('A' + i)) + "i", AllProps::Book, Spot(i)});
    Build();
    Hunt();
    ASSERT_TRUE(UntilStop(4, 60.0f));
    Run(1.5f);  // the last hider is in the monster's hand
    ASSERT_EQ(Played(ClipType::ObjectGrab), 4u);
    // The player leaves its region and runs into the monster.
    player->transform().SetPosition(monster->transform().position() + Vector3(0.4f, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return Played(ClipType::ObjectGrab) == 5; }, 1.0f)) << "no contact";
    EXPECT_FALSE(monster->PropsRegion) << "eating the player forgets the region";
    ASSERT_TRUE(UntilEnd(3.0f));
    EXPECT_EQ(EndTitle(), "Round Won");
    Run(8.0f);
    EXPECT_TRUE(Caught(*director, "YOU"));
    EXPECT_EQ(EndTitle(), "Round Won") << "the later loss is ignored";
    EXPECT_EQ(BoardRows(), 5u) << "the end panel opened once";
    EXPECT_EQ(Played(ClipType::LevelFail), 0u);
    EXPECT_EQ(Played(ClipType::LevelComplete), 1u);
}
