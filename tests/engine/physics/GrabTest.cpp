#include "PhysicsFixture.h"

namespace physics_test {

using GrabTest = PhysicsTest;

namespace {

// The monster: a kinematic root with a capsule body and an empty hand in front, 1.5 m up.
GameObject* Monster(const Vector3& pos) {
    GameObject* m = GameObject::Create("Monster");
    m->transform().SetPosition(pos);
    auto* rb = m->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* cap = m->AddComponent<CapsuleCollider>();
    cap->SetCenter(Vector3(0, 1, 0));
    cap->SetRadius(0.4f);
    GameObject* hand = GameObject::Create("Hand");
    hand->transform().SetParent(&m->transform(), false);
    hand->transform().SetLocalPosition(Vector3(0, 1.5f, 0.8f));
    return m;
}

// What the game does to grab: parent at the hand, no rotation, kinematic, no gravity, frozen.
void Grab(GameObject* prop, Transform& hand) {
    prop->transform().SetParent(&hand, true);
    prop->transform().SetLocalPosition(Vector3(0.0f));
    prop->transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    auto* rb = prop->GetComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    rb->constraints = RigidbodyConstraints::FreezeAll;
}

// And to throw: dynamic again, an impulse, then off the hand.
void Throw(GameObject* prop, const Vector3& impulse) {
    auto* rb = prop->GetComponent<Rigidbody>();
    rb->isKinematic = false;
    rb->useGravity = true;
    rb->constraints = RigidbodyConstraints::None;
    rb->AddForce(impulse, ForceMode::Impulse);
    prop->transform().SetParent(nullptr, true);
}

}  // namespace

TEST_F(GrabTest, AGrabbedPropFollowsTheHandAndAThrownOneFliesAndLands) {
    Floor();
    GameObject* monster = Monster(Vector3(0, 0, 0));
    Transform& hand = *monster->transform().Find("Hand");
    GameObject* prop = Box("Teddy", Vector3(0, 0.2f, 2), Vector3(0.4f));
    Dynamic(prop);
    Seconds(2.5f);
    ASSERT_TRUE(prop->GetComponent<Rigidbody>()->IsSleeping());

    Grab(prop, hand);
    // The monster walks and turns with the prop in its hand; it neither falls nor lags.
    for (int i = 0; i < 60; ++i) {
        monster->transform().Translate(Vector3(0, 0, 2.0f * kDt), Space::World);
        monster->transform().Rotate(Vector3(0, 90.0f * kDt, 0), Space::World);
        engine.Frame(kDt);
        ASSERT_LT(glm::distance(prop->transform().position(), hand.position()), 1e-4f) << "frame " << i;
    }
    EXPECT_EQ(prop->transform().parent(), &hand);
    // A ray finds it in the hand, where it is now.
    RaycastHit hit;
    const Vector3 above = hand.position() + Vector3(0, 3, 0);
    ASSERT_TRUE(Physics::Raycast(above, Vector3(0, -1, 0), 10, Physics::AllLayers, hit));
    EXPECT_EQ(hit.gameObject, prop);
    EXPECT_EQ(hit.rigidbody, prop->GetComponent<Rigidbody>());

    const float handHeight = hand.position().y;
    Throw(prop, Vector3(0, 10, 0));
    EXPECT_EQ(prop->transform().parent(), nullptr);
    float top = 0.0f;
    for (int i = 0; i < 240; ++i) {
        engine.Frame(kDt);
        top = std::max(top, prop->transform().position().y);
    }
    EXPECT_NEAR(top, handHeight + 100.0f / (2 * 9.81f), 0.25f);
    EXPECT_NEAR(prop->transform().position().y, 0.2f, 0.03f);
    EXPECT_EQ(prop->transform().parent(), nullptr);
}

TEST_F(GrabTest, AThrowAlongTheMonstersAimCarriesThePropAcrossToTheWall) {
    Floor();
    Box("Wall", Vector3(0, 5, 8.025f), Vector3(20, 10, 0.05f))->isStatic = true;
    GameObject* monster = Monster(Vector3(0, 0, 0));
    Transform& hand = *monster->transform().Find("Hand");
    GameObject* prop = Box("Apple", Vector3(1, 0.1f, 0), Vector3(0.2f));
    Dynamic(prop);
    Frames(30);
    Grab(prop, hand);
    Frames(45);
    // 20 x the unit aim (forward and a little up), as the player-monster throws.
    Throw(prop, 20.0f * glm::normalize(Vector3(0, 0.5f, 1)));
    Seconds(4.0f);
    // About 18 m/s: 0.3 m a step, more than the small prop and the thin wall together; swept, it
    // stops at the wall and drops to the floor.
    EXPECT_GT(prop->transform().position().z, 5.0f);
    EXPECT_LT(prop->transform().position().z, 8.0f - 0.09f);
    EXPECT_NEAR(prop->transform().position().x, 0.0f, 0.5f);
    EXPECT_NEAR(prop->transform().position().y, 0.1f, 0.05f);
}

TEST_F(GrabTest, ACharacterHeldInTheHandMeetsTheMonsterAndGoesQuietly) {
    Floor();
    GameObject* monster = Monster(Vector3(0, 0, 0));
    Transform& hand = *monster->transform().Find("Hand");
    GameObject* hider = Character("Hider", Vector3(0, 0, 0.5f), "AI");
    auto* rec = monster->AddComponent<Recorder>();
    Frames(2);
    ASSERT_EQ(std::count(rec->events.begin(), rec->events.end(), "CollisionEnter HiderBody"), 1);

    // Eaten: into the hand (the body now clears the monster's own: that ends the contact), frozen,
    // then removed from the level.
    Grab(hider, hand);
    Frames(30);
    EXPECT_LT(glm::distance(hider->transform().position(), hand.position()), 1e-4f);
    EXPECT_EQ(rec->events.back(), "CollisionExit HiderBody");
    hider->transform().SetLocalPosition(Vector3(0, -0.5f, -0.4f));  // pulled in against the body
    Frames(2);
    EXPECT_EQ(rec->events.back(), "CollisionEnter HiderBody");
    const size_t heard = rec->events.size();
    Object::Destroy(hider);
    Frames(5);
    EXPECT_EQ(rec->events.size(), heard);
}

}  // namespace physics_test
