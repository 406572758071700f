#include "HideLevelScene.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "game/level/AITargetManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A waypoint of the AI hiders.
AITargetManager* Waypoint(const std::string& name, const Vector3& at, bool hidingPlace,
                          std::vector<engine::Ref<GameObject>> next = {}) {
    GameObject* p = engine::GameObject::Create(name);
    p->transform().SetPosition(at);
    auto* w = p->AddComponent<AITargetManager>();
    w->isLastTarget = hidingPlace;
    w->NextTargets = std::move(next);
    return w;
}

}  // namespace

class RegionTest : public HideLevelTest {
protected:
    PropsRegionHandler* region = nullptr;
};

// Hiders walk through a region along their waypoints: each entry is the prop a hider has when its
// body comes in, and leaving removes only the entry of the prop it has when it goes.
TEST_F(RegionTest, EntriesFollowTheHidersBodiesThroughTheVolume) {
    AIManager* ann = nullptr;  // walks in as a Book, turns into a Cake inside, walks out
    AIManager* bob = nullptr;  // walks in as a Book and stays
    AIManager* cid = nullptr;  // walks in and out as a Book
    AITargetManager *annIn = nullptr, *bobIn = nullptr, *cidIn = nullptr;
    Load([&](engine::Scene&) {
        Floor();
        region = Region("Shelf", Vector3(0, 1, 0), Vector3(4, 2, 4), {AllProps::Pan});
        AITargetManager* out = Waypoint("Out", Vector3(0, 0, 8), true);
        AITargetManager* outCid = Waypoint("OutCid", Vector3(4, 0, 8), true);
        annIn = Waypoint("AnnIn", Vector3(-0.8f, 0, 0), false, {&out->gameObject()});
        bobIn = Waypoint("BobIn", Vector3(0.8f, 0, 0), true);
        cidIn = Waypoint("CidIn", Vector3(0, 0, 1), false, {&outCid->gameObject()});
        ann = AIHider("Ann", AllProps::Book, Vector3(-0.8f, 0, -7), false);
        bob = AIHider("Bob", AllProps::Book, Vector3(0.8f, 0, -7), false, "Captain");
        cid = AIHider("Cid", AllProps::Book, Vector3(0, 0, -9), false, "Cashier");
    });
    ASSERT_TRUE(ann && bob && cid);
    PropsManager* annBook = ann->CurrentProp();
    PropsManager* bobBook = bob->CurrentProp();
    PropsManager* cidBook = cid->CurrentProp();
    ASSERT_TRUE(annBook && bobBook && cidBook);

    ann->SetTarget(&annIn->gameObject());
    bob->SetTarget(&bobIn->gameObject());
    ASSERT_TRUE(RunUntil([&] { return region->OtherProps.size() == 2; }, 8.0f)) << "Ann and Bob never came in";
    EXPECT_EQ(Count(region->OtherProps, annBook), 1u);
    EXPECT_EQ(Count(region->OtherProps, bobBook), 1u);

    // Inside the volume Ann changes her prop; her Book entry stays behind when she walks out.
    ann->AssignProps(AllProps::Cake);
    ASSERT_TRUE(RunUntil([&] { return ann->transform().position().z > 3.0f; }, 8.0f)) << "Ann never left";
    Run(0.5f);
    EXPECT_EQ(region->_AIManager.Get(), ann) << "the hider that last entered or left";
    EXPECT_EQ(Count(region->OtherProps, annBook), 1u) << "the entry of the prop she came in with is left behind";
    EXPECT_EQ(Count(region->OtherProps, ann->CurrentProp()), 0u);

    // Cid comes in and leaves with the same kind as Bob: only Cid's own entry goes.
    cid->SetTarget(&cidIn->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Count(region->OtherProps, cidBook) == 1; }, 8.0f)) << "Cid never came in";
    ASSERT_TRUE(RunUntil([&] { return cid->transform().position().z > 3.0f; }, 8.0f)) << "Cid never left";
    Run(0.5f);
    EXPECT_EQ(Count(region->OtherProps, cidBook), 0u);
    EXPECT_EQ(Count(region->OtherProps, bobBook), 1u);
    EXPECT_EQ(region->OtherProps.size(), 2u);

    // Bob's hiding place is inside: he turns into his Book there and stays listed.
    EXPECT_TRUE(bobBook->gameObject().activeSelf());
    EXPECT_FALSE(bob->AIPlayerModel->activeSelf());

    // Kinds are compared, not objects: Ann's Book is out of place, and so is Bob's.
    region->UpdateIrrelevantProps();
    EXPECT_EQ(region->IrrelevantProps.size(), 2u);
}

// The player's character, walking as its prop with the movement stick, is listed once while its
// body is inside a region and flags it; walking out clears both.
TEST_F(RegionTest, PlayerWalkingAsItsPropIsListedOnceWhileInside) {
    PlayerManager* player = nullptr;
    Load([&](engine::Scene&) {
        Floor();
        region = Region("Counter", Vector3(0, 1, 0), Vector3(4, 2, 4), {AllProps::Pan}, {AllProps::Knife});
        player = Player(AllProps::Knife, Vector3(0, 0, -5));
    });
    ASSERT_NE(player, nullptr);
    auto* stick = player->GetComponent<engine::PlayerLocomotion>();
    ASSERT_NE(stick, nullptr);
    PropsManager* knife = player->CurrentProp();
    ASSERT_NE(knife, nullptr);
    EXPECT_FALSE(player->doHaveRegion);

    stick->inputAxis = engine::Vector2(0, 1);  // straight ahead, into the region
    ASSERT_TRUE(RunUntil([&] { return player->transform().position().z > -0.5f; }, 5.0f));
    stick->inputAxis = engine::Vector2(0, 0);
    Run(0.5f);
    EXPECT_TRUE(player->doHaveRegion);
    EXPECT_EQ(Count(region->OtherProps, knife), 1u) << "one entry for the character, whatever it is made of";
    EXPECT_EQ(region->OtherProps.size(), 1u);
    region->UpdateIrrelevantProps();
    EXPECT_TRUE(region->IrrelevantProps.empty()) << "a Knife is expected on the counter";

    stick->inputAxis = engine::Vector2(0, 1);
    ASSERT_TRUE(RunUntil([&] { return player->transform().position().z > 4.0f; }, 5.0f));
    stick->inputAxis = engine::Vector2(0, 0);
    Run(0.5f);
    EXPECT_FALSE(player->doHaveRegion);
    EXPECT_TRUE(region->OtherProps.empty());
}

// Walking from one region straight into the next one that touches it, the player stays inside a
// region all along: listed in the one it is in, and no longer in the one it left.
TEST_F(RegionTest, PlayerCrossingIntoANeighbouringRegionStaysInside) {
    PlayerManager* player = nullptr;
    PropsRegionHandler* next = nullptr;
    Load([&](engine::Scene&) {
        Floor();
        region = Region("Counter", Vector3(0, 1, 0), Vector3(4, 2, 4), {AllProps::Pan});
        next = Region("Sink", Vector3(0, 1, 3.9f), Vector3(4, 2, 4), {AllProps::Glass});
        player = Player(AllProps::Knife, Vector3(0, 0, 0));
    });
    ASSERT_NE(player, nullptr);
    auto* stick = player->GetComponent<engine::PlayerLocomotion>();
    Run(0.3f);
    ASSERT_TRUE(player->doHaveRegion);
    bool everOutside = false;
    stick->inputAxis = engine::Vector2(0, 1);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!player->doHaveRegion) everOutside = true;
            return player->transform().position().z > 3.9f;
        },
        5.0f));
    stick->inputAxis = engine::Vector2(0, 0);
    Run(0.3f);
    EXPECT_FALSE(everOutside);
    EXPECT_TRUE(player->doHaveRegion);
    EXPECT_TRUE(region->OtherProps.empty());
    EXPECT_EQ(next->OtherProps.size(), 1u);
}

// Bodies with other tags (a monster, scenery with a body) are not hiders: the region lists nothing.
TEST_F(RegionTest, OtherBodiesAreIgnored) {
    GameObject* stranger = nullptr;
    Load([&](engine::Scene&) {
        region = Region("Shelf", Vector3(0, 1, 0), Vector3(4, 2, 4), {});
        stranger = engine::GameObject::Create("Stranger");
        stranger->tag = "Monster";
        stranger->transform().SetPosition(Vector3(0, 0, -5));
        stranger->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f));
        auto* body = stranger->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        // A hider's prop shape carries PropsManager but not the hider's tag.
        auto* pm = stranger->AddComponent<PropsManager>();
        pm->_PropsType = PropsType::AIProps;
    });
    stranger->transform().SetPosition(Vector3(0, 1, 0));
    Run(0.5f);
    EXPECT_TRUE(region->OtherProps.empty());
    EXPECT_FALSE(region->_AIManager);
}
