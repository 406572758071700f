#include "PhysicsFixture.h"

namespace physics_test {

using TriggerTest = PhysicsTest;

namespace {

GameObject* Region(const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject* r = GameObject::Create(name);
    r->tag = "Region";
    r->isStatic = true;
    r->transform().SetPosition(pos);
    auto* box = r->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return r;
}

// Tells the tag of whatever enters, like the game's region and hider scripts do.
class TagReader : public Component {
public:
    std::vector<std::string> tags;
    void OnTriggerEnter(Collider& other) override { tags.push_back("+" + other.gameObject().tag); }
    void OnTriggerExit(Collider& other) override { tags.push_back("-" + other.gameObject().tag); }
};

}  // namespace

TEST_F(TriggerTest, KinematicCapsuleWalkedThroughARegionEntersAndExitsOnce) {
    Floor();
    GameObject* region = Region("Counter", Vector3(0, 1, 0), Vector3(2, 2, 2));
    auto* regionRec = region->AddComponent<Recorder>();
    auto* regionTags = region->AddComponent<TagReader>();
    GameObject* hider = Character("Hider", Vector3(-4, 0, 0), "AI");
    auto* rootRec = hider->AddComponent<Recorder>();
    GameObject* body =
        hider->transform().Find("HiderBody") ? &hider->transform().Find("HiderBody")->gameObject() : nullptr;
    ASSERT_NE(body, nullptr);
    auto* bodyRec = body->AddComponent<Recorder>();

    std::vector<int> enterFrames, exitFrames;
    for (int i = 0; i < 180; ++i) {
        hider->transform().Translate(Vector3(4.0f * kDt, 0, 0), Space::World);  // 4 m/s, from x = -4 to 8
        const size_t before = regionRec->events.size();
        engine.Frame(kDt);
        for (size_t k = before; k < regionRec->events.size(); ++k)
            (regionRec->events[k].rfind("TriggerEnter", 0) == 0 ? enterFrames : exitFrames).push_back(i);
    }
    EXPECT_EQ(regionRec->events, (std::vector<std::string>{"TriggerEnter HiderBody", "TriggerExit HiderBody"}));
    EXPECT_EQ(regionTags->tags, (std::vector<std::string>{"+AI", "-AI"}));
    // Both the collider's object and the Rigidbody's object above it hear of it.
    const std::vector<std::string> hiderSide{"CollisionEnter Floor", "TriggerEnter Counter", "TriggerExit Counter"};
    EXPECT_EQ(bodyRec->events, hiderSide);
    EXPECT_EQ(rootRec->events, hiderSide);
    // Capsule radius 0.3 against a box from x = -1 to 1: in at x = -1.3, out past x = 1.3.
    ASSERT_EQ(enterFrames.size(), 1u);
    ASSERT_EQ(exitFrames.size(), 1u);
    EXPECT_NEAR(-4.0f + 4.0f * kDt * static_cast<float>(enterFrames[0] + 1), -1.3f, 0.1f);
    EXPECT_NEAR(-4.0f + 4.0f * kDt * static_cast<float>(exitFrames[0] + 1), 1.3f, 0.1f);
}

TEST_F(TriggerTest, TwoStaticCollidersNeverMeetButADynamicPropDoes) {
    GameObject* region = Region("Sink", Vector3(0, 0, 0), Vector3(2, 2, 2));
    auto* rec = region->AddComponent<Recorder>();
    Box("Tap", Vector3(0, 0, 0), Vector3(0.2f));  // scenery inside the volume
    Frames(3);
    EXPECT_TRUE(rec->events.empty());

    GameObject* apple = GameObject::Create("Apple");
    apple->transform().SetPosition(Vector3(0.5f, 3, 0));
    apple->AddComponent<SphereCollider>()->SetRadius(0.1f);
    Dynamic(apple);
    Seconds(1.5f);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter Apple", "TriggerExit Apple"}));
}

TEST_F(TriggerTest, DeactivationInsideGivesNoExitAndReactivationGivesANewEnter) {
    GameObject* region = Region("Table", Vector3(0, 1, 0), Vector3(4, 2, 4));
    auto* rec = region->AddComponent<Recorder>();
    GameObject* hider = Character("Hider", Vector3(0, 0, 0), "AI");
    auto* hiderRec = hider->AddComponent<Recorder>();
    Frames(2);
    ASSERT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody"}));

    hider->SetActive(false);
    Frames(5);
    hider->transform().SetPosition(Vector3(10, 0, 0));  // moved away while inactive: still silent
    Frames(5);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody"}));

    hider->transform().SetPosition(Vector3(0.5f, 0, 0));
    hider->SetActive(true);
    Frames(2);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody", "TriggerEnter HiderBody"}));
    EXPECT_EQ(hiderRec->events, (std::vector<std::string>{"TriggerEnter Table", "TriggerEnter Table"}));

    // Only the body going inactive counts the same way.
    GameObject* body = &hider->transform().Find("HiderBody")->gameObject();
    body->SetActive(false);
    Frames(2);
    body->SetActive(true);
    Frames(2);
    EXPECT_EQ(rec->events.size(), 3u);
    EXPECT_EQ(rec->events.back(), "TriggerEnter HiderBody");
}

TEST_F(TriggerTest, DestroyedObjectsSendNothingMore) {
    GameObject* region = Region("Shelf", Vector3(0, 1, 0), Vector3(4, 2, 4));
    auto* rec = region->AddComponent<Recorder>();
    GameObject* hider = Character("Hider", Vector3(0, 0, 0), "AI");
    Frames(2);
    ASSERT_EQ(rec->events.size(), 1u);
    Object::Destroy(hider);
    Frames(3);
    EXPECT_EQ(rec->events.size(), 1u);
    EXPECT_EQ(world->TouchingPairCount(), 0);

    // Destroying the volume itself while something stands in it is just as quiet.
    GameObject* other = Character("Other", Vector3(0, 0, 0), "Animal");
    auto* otherRec = other->AddComponent<Recorder>();
    Frames(2);
    ASSERT_EQ(otherRec->events, (std::vector<std::string>{"TriggerEnter Shelf"}));
    Object::Destroy(region);
    Frames(3);
    EXPECT_EQ(otherRec->events, (std::vector<std::string>{"TriggerEnter Shelf"}));
}

namespace {

// Eats whatever comes in: the way a monster removes a hider inside a call-back.
class Swallow : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        Rigidbody* rb = other.attachedRigidbody();
        (rb ? rb->gameObject() : other.gameObject()).SetActive(false);
    }
};

}  // namespace

TEST_F(TriggerTest, AnObjectDeactivatedByACallbackHearsNoMoreOfThatStep) {
    GameObject* region = Region("Mouth", Vector3(0, 1, 0), Vector3(2, 2, 2));
    region->AddComponent<Swallow>();
    auto* after = region->AddComponent<Recorder>();  // runs after Swallow, still told
    GameObject* hider = Character("Hider", Vector3(0, 0, 0), "AI");
    auto* hiderRec = hider->AddComponent<Recorder>();
    Frames(2);
    EXPECT_FALSE(hider->activeSelf());
    EXPECT_TRUE(after->events.empty());
    EXPECT_TRUE(hiderRec->events.empty());
}

TEST_F(TriggerTest, TriggerFollowsAMovingObjectAndTriggersAreNotSolid) {
    Floor();
    // A kinematic monster with a grab volume in front of it.
    GameObject* monster = Character("Monster", Vector3(0, 0, 0), "Monster");
    GameObject* reach = GameObject::Create("Reach");
    reach->transform().SetParent(&monster->transform(), false);
    reach->transform().SetLocalPosition(Vector3(0, 0.5f, 1));
    auto* vol = reach->AddComponent<SphereCollider>();
    vol->SetRadius(0.4f);
    vol->SetIsTrigger(true);
    auto* monsterRec = monster->AddComponent<Recorder>();

    GameObject* prop = Box("Vase", Vector3(0, 0.25f, 5), Vector3(0.5f));
    Dynamic(prop);
    Seconds(1.0f);
    for (int i = 0; i < 120 && monsterRec->events.size() < 2; ++i) {
        monster->transform().Translate(Vector3(0, 0, 3.0f * kDt), Space::World);
        engine.Frame(kDt);
    }
    // The floor contact came first; then the reach volume met the vase before the body did.
    ASSERT_GE(monsterRec->events.size(), 2u);
    EXPECT_EQ(monsterRec->events[0], "CollisionEnter Floor");
    EXPECT_EQ(monsterRec->events[1], "TriggerEnter Vase");
    EXPECT_LT(monster->transform().position().z, 5.0f - 0.25f - 0.3f);
    EXPECT_NEAR(prop->transform().position().z, 5.0f, 0.01f);  // a trigger pushes nothing
}

}  // namespace physics_test

namespace physics_test {

// Nothing moves between these steps, only a shape changes: the answers must follow.
TEST_F(TriggerTest, StillPairsFollowShapeChanges) {
    Floor();
    GameObject* region = Region("Counter", Vector3(0, 1, 0), Vector3(2, 2, 2));
    auto* rec = region->AddComponent<Recorder>();
    GameObject* hider = Character("Hider", Vector3(-1.1f, 0, 0), "AI");
    Frames(30);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody"}));

    auto* box = region->GetComponent<BoxCollider>();
    box->SetSize(Vector3(1, 2, 2));  // now from x = -0.5: clear of the capsule
    Frames(5);
    box->SetSize(Vector3(2, 2, 2));
    Frames(5);
    hider->transform().Find("HiderBody")->gameObject().GetComponent<CapsuleCollider>()->SetRadius(0.05f);
    Frames(5);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody", "TriggerExit HiderBody",
                                                     "TriggerEnter HiderBody", "TriggerExit HiderBody"}));
}

}  // namespace physics_test
