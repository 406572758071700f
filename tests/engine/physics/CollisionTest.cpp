#include "PhysicsFixture.h"

namespace physics_test {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, TwoKinematicCapsulesBeginAndEndContactOnce) {
    GameObject* monster = Character("Monster", Vector3(-3, 0, 0), "Monster");
    GameObject* player = Character("Player", Vector3(0, 0, 0), "Animal");
    auto* monsterRec = monster->AddComponent<Recorder>();
    auto* playerRec = player->AddComponent<Recorder>();

    // Walk the monster through the player and out the other side; capsules stop nothing kinematic.
    float enterX = 0.0f, exitX = 0.0f;
    for (int i = 0; i < 120; ++i) {
        monster->transform().Translate(Vector3(3.0f * kDt, 0, 0), Space::World);
        const size_t before = monsterRec->events.size();
        engine.Frame(kDt);
        if (before == 0 && monsterRec->events.size() == 1) enterX = monster->transform().position().x;
        if (before == 1 && monsterRec->events.size() == 2) exitX = monster->transform().position().x;
    }
    // Contact lasts while the centres are less than two radii (0.6) apart.
    EXPECT_NEAR(enterX, -0.6f, 0.06f);
    EXPECT_NEAR(exitX, 0.6f, 0.06f);
    EXPECT_EQ(monsterRec->events, (std::vector<std::string>{"CollisionEnter PlayerBody", "CollisionExit PlayerBody"}));
    EXPECT_EQ(playerRec->events, (std::vector<std::string>{"CollisionEnter MonsterBody", "CollisionExit MonsterBody"}));

    // Seen from each side: the other collider, its tag, the normal pointing at ourselves.
    const Collision& seenByMonster = monsterRec->collisions[0];
    EXPECT_EQ(seenByMonster.collider->gameObject().tag, "Animal");
    EXPECT_EQ(seenByMonster.rigidbody, player->GetComponent<Rigidbody>());
    EXPECT_EQ(seenByMonster.transform, &player->transform());
    ASSERT_GT(seenByMonster.contactCount(), 0);
    EXPECT_LT(seenByMonster.contacts[0].normal.x, -0.9f);
    EXPECT_GT(seenByMonster.relativeVelocity.x, 2.9f);  // the monster walked into a standing player
    const Collision& seenByPlayer = playerRec->collisions[0];
    EXPECT_EQ(seenByPlayer.collider->gameObject().tag, "Monster");
    ASSERT_GT(seenByPlayer.contactCount(), 0);
    EXPECT_GT(seenByPlayer.contacts[0].normal.x, 0.9f);
    EXPECT_TRUE(monsterRec->collisions[1].contacts.empty());
}

TEST_F(CollisionTest, FallingPropHitsTheFloorOnceAndStaysInContactWhileResting) {
    Floor();
    auto* floorRec = GameObject::Find("Floor")->AddComponent<Recorder>();
    GameObject* prop = Box("Toaster", Vector3(0, 2, 0), Vector3(0.5f));
    auto* rec = prop->AddComponent<Recorder>();
    Dynamic(prop, 2.0f);
    Seconds(4.0f);
    ASSERT_TRUE(prop->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"CollisionEnter Floor"}));
    EXPECT_EQ(floorRec->events, (std::vector<std::string>{"CollisionEnter Toaster"}));
    const Collision& c = rec->collisions[0];
    ASSERT_GT(c.contactCount(), 0);
    for (const ContactPoint& p : c.contacts) {
        EXPECT_GT(p.normal.y, 0.99f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);  // found a step into the floor: a few centimetres deep
    }
    EXPECT_LT(c.relativeVelocity.y, -5.0f);  // landed at about sqrt(2 g 1.75) = 5.9 m/s
    EXPECT_GT(c.impulse.y, 0.0f);

    // Knocked off the floor it ends the contact.
    prop->GetComponent<Rigidbody>()->AddForce(Vector3(0, 8, 0), ForceMode::VelocityChange);
    Frames(10);
    EXPECT_EQ(rec->events.back(), "CollisionExit Floor");
    EXPECT_EQ(floorRec->events.back(), "CollisionExit Toaster");
}

TEST_F(CollisionTest, CollidersOfOneRigidbodyNeverMeetEachOther) {
    GameObject* monster = Character("Monster", Vector3(0, 0, 0), "Monster");
    GameObject* arm = Box("Arm", Vector3(0, 1, 0.2f), Vector3(0.2f, 0.2f, 1), monster);  // overlaps its own body
    auto* hand = arm->AddComponent<SphereCollider>();
    hand->SetIsTrigger(true);
    auto* rec = monster->AddComponent<Recorder>();
    Frames(3);
    EXPECT_TRUE(rec->events.empty());
}

}  // namespace physics_test
