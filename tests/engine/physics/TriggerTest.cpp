#include <cmath>
#include <utility>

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

// Of two hiders in a region one is destroyed, the other leaves in the same frame or some frames
// later: the leaving is heard either way.
TEST_F(TriggerTest, TheOneLeftAfterADestroyedNeighbourStillLeaves) {
    for (int later : {0, 1, 3}) {
        SCOPED_TRACE(later);
        GameObject* region = Region("Shelf", Vector3(0, 1, 20.0f * later), Vector3(4, 2, 4));
        auto* rec = region->AddComponent<Recorder>();
        GameObject* gone = Character("Gone", Vector3(-1, 0, 20.0f * later), "AI");
        GameObject* stays = Character("Stays", Vector3(1, 0, 20.0f * later), "AI");
        Frames(2);
        ASSERT_EQ(rec->events.size(), 2u);
        Object::Destroy(gone);
        Frames(later);
        EXPECT_EQ(rec->events.size(), 2u);
        stays->transform().SetPosition(Vector3(8, 0, 20.0f * later));
        Frames(2);
        EXPECT_EQ(rec->events.size(), 3u);
        EXPECT_EQ(rec->events.back(), "TriggerExit StaysBody");
        Object::Destroy(region);
        Object::Destroy(stays);
        Frames(1);
    }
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

namespace physics_test {

namespace {

enum class Shape { Sphere, Box, Capsule };

// A kinematic root carrying one solid shape, 1 m up, turned by `turn` degrees about y.
GameObject* Mover(const std::string& name, const Vector3& pos, Shape shape, float turn) {
    GameObject* m = GameObject::Create(name);
    m->transform().SetPosition(pos);
    m->transform().SetEulerAngles(Vector3(0, turn, 0));
    auto* rb = m->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    switch (shape) {
        case Shape::Sphere:
            m->AddComponent<SphereCollider>()->SetRadius(0.3f);
            break;
        case Shape::Box:
            m->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f));
            break;
        case Shape::Capsule: {
            auto* c = m->AddComponent<CapsuleCollider>();
            c->SetRadius(0.3f);
            c->SetHeight(1.0f);
        }
    }
    return m;
}

}  // namespace

// Turned regions and shapes, crossed at 1 m/s through the region's centre: enter and exit come where
// the shapes themselves first and last touch, not where their bounds do.
TEST_F(TriggerTest, TurnedRegionsAreEnteredWhereTheShapesTouch) {
    const float d = std::sqrt(2.0f);  // a 2 m cube turned 45 degrees reaches x = -sqrt(2) at its edge
    struct Case {
        const char* what;
        Vector3 regionTurn;
        float size;
        Shape shape;
        float shapeTurn;
        float touchAt;  // the mover's x where it first touches; it last touches at -touchAt
    };
    const std::vector<Case> cases = {
        {"sphere at a region's vertical edge", {0, 45, 0}, 2, Shape::Sphere, 0, -(d + 0.3f)},
        {"box face at a region's vertical edge", {0, 45, 0}, 2, Shape::Box, 0, -(d + 0.2f)},
        {"capsule at a region's vertical edge", {0, 45, 0}, 2, Shape::Capsule, 0, -(d + 0.3f)},
        {"sphere at a region's level edge", {0, 0, 45}, 2, Shape::Sphere, 0, -(d + 0.3f)},
        {"box edge at a region's face", {0, 0, 0}, 2, Shape::Box, 45, -(1 + 0.2f * d)},
        {"sphere through a large region", {0, 0, 0}, 4, Shape::Sphere, 0, -2.3f},
    };
    std::vector<GameObject*> movers;
    std::vector<Recorder*> recs;
    for (size_t i = 0; i < cases.size(); ++i) {
        const float z = 10.0f * static_cast<float>(i);
        GameObject* region = Region("Region" + std::to_string(i), Vector3(0, 1, z), Vector3(cases[i].size));
        region->transform().SetEulerAngles(cases[i].regionTurn);
        recs.push_back(region->AddComponent<Recorder>());
        movers.push_back(Mover("Mover", Vector3(-3, 1, z), cases[i].shape, cases[i].shapeTurn));
    }
    std::vector<std::vector<float>> seenAt(cases.size());
    for (int f = 0; f < 360; ++f) {
        for (GameObject* m : movers) m->transform().Translate(Vector3(kDt, 0, 0), Space::World);
        std::vector<size_t> before;
        for (Recorder* r : recs) before.push_back(r->events.size());
        engine.Frame(kDt);
        for (size_t i = 0; i < cases.size(); ++i)
            if (recs[i]->events.size() > before[i]) seenAt[i].push_back(movers[i]->transform().position().x);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(recs[i]->events, (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
        ASSERT_EQ(seenAt[i].size(), 2u);
        // In on the first frame within touching distance (1 cm), out on the first frame past it.
        EXPECT_NEAR(seenAt[i][0], cases[i].touchAt, 0.03f);
        EXPECT_NEAR(seenAt[i][1], -cases[i].touchAt, 0.03f);
    }
}

// Only the trigger moves: a region carried over a prop asleep on the floor meets it and leaves it,
// and the prop sleeps on.
TEST_F(TriggerTest, ACarriedRegionMeetsAndLeavesASleepingProp) {
    Floor();
    GameObject* prop = Box("Crate", Vector3(0, 0.25f, 0), Vector3(0.5f));
    Rigidbody* rb = Dynamic(prop);
    auto* propRec = prop->AddComponent<Recorder>();
    Seconds(2.0f);
    ASSERT_TRUE(rb->IsSleeping());
    propRec->events.clear();

    GameObject* carrier = GameObject::Create("Carrier");
    carrier->transform().SetPosition(Vector3(-3, 0.25f, 0));
    Kinematic(carrier);
    auto* volume = carrier->AddComponent<BoxCollider>();
    volume->SetSize(Vector3(1));
    volume->SetIsTrigger(true);
    std::vector<float> seenAt;
    for (int f = 0; f < 360; ++f) {
        carrier->transform().Translate(Vector3(kDt, 0, 0), Space::World);
        const size_t before = propRec->events.size();
        engine.Frame(kDt);
        if (propRec->events.size() > before) seenAt.push_back(carrier->transform().position().x);
        EXPECT_TRUE(rb->IsSleeping()) << "frame " << f;
    }
    EXPECT_EQ(propRec->events, (std::vector<std::string>{"TriggerEnter Carrier", "TriggerExit Carrier"}));
    ASSERT_EQ(seenAt.size(), 2u);
    EXPECT_NEAR(seenAt[0], -0.75f, 0.03f);
    EXPECT_NEAR(seenAt[1], 0.75f, 0.03f);
}

// The body stands still while one of its pieces moves on it (a prop shape shown in a hider's hand):
// the region hears the piece come in and go out.
TEST_F(TriggerTest, APieceMovedOnAStillBodyEntersAndLeaves) {
    GameObject* region = Region("Shelf", Vector3(3, 1, 0), Vector3(2, 2, 2));
    auto* rec = region->AddComponent<Recorder>();
    GameObject* hider = Character("Hider", Vector3(0, 0, 0), "AI");
    GameObject* held = Box("Held", Vector3(0, 1, 0), Vector3(0.3f), hider);
    Frames(5);
    EXPECT_TRUE(rec->events.empty());
    held->transform().SetLocalPosition(Vector3(1.9f, 1, 0));  // its face 5 cm inside the region
    Frames(5);
    held->transform().SetLocalPosition(Vector3(1.5f, 1, 0));
    Frames(5);
    EXPECT_EQ(hider->transform().position(), Vector3(0.0f));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter Held", "TriggerExit Held"}));
}

namespace {

// Listeners that react only to objects of one tag, and say so, the way the game's scripts do.
class AIWatcher : public Recorder {
public:
    static constexpr ContactFilter kReactsTo{.triggersFromTag = "AI", .collisionsFromTag = {}};
};
class RegionWatcher : public Recorder {
public:
    static constexpr ContactFilter kReactsTo{.triggersFromTag = "Region", .collisionsFromTag = {}};
};
class AnimalWatcher : public Recorder {
public:
    static constexpr ContactFilter kReactsTo{.triggersFromTag = {}, .collisionsFromTag = "Animal"};
};

enum class Listener { None, Any, AI, Region };

Recorder* Listen(GameObject* go, Listener l) {
    switch (l) {
        case Listener::None: return nullptr;
        case Listener::Any: return go->AddComponent<Recorder>();
        case Listener::AI: return go->AddComponent<AIWatcher>();
        case Listener::Region: return go->AddComponent<RegionWatcher>();
    }
    return nullptr;
}

}  // namespace

// A pair is reported, to both sides, exactly when a listener on either side reacts to the other's
// tag; each case walks a character through a region in a lane of its own.
TEST_F(TriggerTest, PairsAreReportedWhenAListenerOnEitherSideReactsToTheOther) {
    struct Case {
        const char* what;
        const char* regionTag;
        Listener atRegion;
        const char* bodyTag;
        Listener atCharacter;
        bool hat;  // an untagged piece on the character beside its body
        bool regionHears, characterHears;
    };
    const Case cases[] = {
        {"a region reacting to hiders, a hider", "Region", Listener::AI, "AI", Listener::None, false, true, false},
        {"the same with an untagged hat: the hat is nobody's", "Region", Listener::AI, "AI", Listener::None, true, true,
         false},
        {"a region reacting to hiders, someone else", "Region", Listener::AI, "Untagged", Listener::None, false, false,
         false},
        {"a region reacting to anything", "Region", Listener::Any, "Untagged", Listener::None, false, true, false},
        {"a character reacting to regions", "Region", Listener::None, "Untagged", Listener::Region, false, false, true},
        {"a character reacting to regions, an untagged volume", "Untagged", Listener::None, "AI", Listener::Region,
         false, false, false},
        {"either side reacts: both hear it", "Region", Listener::AI, "Untagged", Listener::Region, false, true, true},
        {"neither reacts to the other", "Untagged", Listener::AI, "Untagged", Listener::Region, false, false, false},
    };
    const size_t n = std::size(cases);
    std::vector<GameObject*> characters;
    std::vector<Recorder*> atRegion, atCharacter;
    for (size_t i = 0; i < n; ++i) {
        const float z = 10.0f * static_cast<float>(i);
        GameObject* region = Region("R" + std::to_string(i), Vector3(0, 1, z), Vector3(2, 2, 2));
        region->tag = cases[i].regionTag;
        atRegion.push_back(Listen(region, cases[i].atRegion));
        GameObject* c = Character("C" + std::to_string(i), Vector3(-4, 0, z), cases[i].bodyTag);
        if (cases[i].hat) {
            GameObject* hat = GameObject::Create("Hat");
            hat->transform().SetParent(&c->transform(), false);
            hat->transform().SetLocalPosition(Vector3(0, 1.9f, 0));
            hat->AddComponent<SphereCollider>()->SetRadius(0.2f);
        }
        atCharacter.push_back(Listen(c, cases[i].atCharacter));
        characters.push_back(c);
    }
    for (int f = 0; f < 180; ++f) {
        for (GameObject* c : characters) c->transform().Translate(Vector3(4.0f * kDt, 0, 0), Space::World);
        engine.Frame(kDt);
    }
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string body = "C" + std::to_string(i) + "Body", region = "R" + std::to_string(i);
        const std::vector<std::string> none, regionSees{"TriggerEnter " + body, "TriggerExit " + body},
            characterSees{"TriggerEnter " + region, "TriggerExit " + region};
        if (atRegion[i]) {
            EXPECT_EQ(atRegion[i]->events, cases[i].regionHears ? regionSees : none);
        }
        if (atCharacter[i]) {
            EXPECT_EQ(atCharacter[i]->events, cases[i].characterHears ? characterSees : none);
        }
    }
}

// A tag given while inside: the listener that now reacts hears the pair from then on, and its exit.
TEST_F(TriggerTest, ATagGivenInsideARegionIsHeardFromThenOn) {
    GameObject* region = Region("Shelf", Vector3(0, 1, 0), Vector3(2, 2, 2));
    auto* rec = region->AddComponent<AIWatcher>();
    GameObject* hider = Character("Hider", Vector3(0, 0, 0), "Untagged");
    Frames(3);
    EXPECT_TRUE(rec->events.empty());
    hider->transform().Find("HiderBody")->gameObject().tag = "AI";
    Frames(3);
    hider->transform().SetPosition(Vector3(6, 0, 0));
    Frames(3);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody", "TriggerExit HiderBody"}));
}

// Kinematic characters meeting scenery: a listener reacting to animals hears only the animal.
TEST_F(TriggerTest, ACollisionListenerHearsOnlyTheTagItReactsTo) {
    const char* tags[] = {"Animal", "Untagged"};
    std::vector<Recorder*> recs;
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 2; ++i) {
        const float z = 10.0f * static_cast<float>(i);
        GameObject* wall = Box("Wall", Vector3(0, 1, z), Vector3(0.2f, 2, 2));
        wall->isStatic = true;
        wall->tag = tags[i];
        GameObject* w = Character("W" + std::to_string(i), Vector3(-4, 0, z), "Untagged");
        recs.push_back(w->AddComponent<AnimalWatcher>());
        walkers.push_back(w);
    }
    for (int f = 0; f < 180; ++f) {
        for (GameObject* w : walkers) w->transform().Translate(Vector3(4.0f * kDt, 0, 0), Space::World);
        engine.Frame(kDt);
    }
    EXPECT_EQ(recs[0]->events, (std::vector<std::string>{"CollisionEnter Wall", "CollisionExit Wall"}));
    EXPECT_TRUE(recs[1]->events.empty());
}

namespace {

// Listener types that each react to a tag of their own ("T00", "T01", ...): 63 of them fill a
// world's table of named tags.
template <size_t N>
struct NthTag {
    static constexpr char name[] = {'T', static_cast<char>('0' + N / 10), static_cast<char>('0' + N % 10), '\0'};
};
template <size_t N>
class NthTagWatcher : public Component {
public:
    static constexpr ContactFilter kReactsTo{.triggersFromTag = NthTag<N>::name, .collisionsFromTag = {}};
    void OnTriggerEnter(Collider&) override {}
};
template <size_t... N>
void AddTagWatchers(GameObject* go, std::index_sequence<N...>) {
    (go->AddComponent<NthTagWatcher<N>>(), ...);
}

struct Build : PhysicsTest {
    using PhysicsTest::Character;
};

}  // namespace

// Each world names its own listeners' tags: one made after a world whose listeners named many still
// tells a hider from anyone else.
TEST(TriggerWorlds, AWorldMadeAfterAnotherTellsItsListenersTagsApart) {
    {
        Engine first;
        first.AddSystem<PhysicsWorld>();
        GameObject* crowded = Region("Crowded", Vector3(0, 1, 0), Vector3(2, 2, 2));
        AddTagWatchers(crowded, std::make_index_sequence<63>());
        Build::Character("Walker", Vector3(0, 0, 0), "T00");
        for (int i = 0; i < 3; ++i) first.Frame(kDt);
    }
    Engine second;
    second.AddSystem<PhysicsWorld>();
    GameObject* shelf = Region("Shelf", Vector3(0, 1, 0), Vector3(2, 2, 2));
    auto* rec = shelf->AddComponent<AIWatcher>();
    Build::Character("Hider", Vector3(0, 0, 0), "AI");
    Build::Character("Cat", Vector3(0.5f, 0, 0), "Untagged");
    for (int i = 0; i < 3; ++i) second.Frame(kDt);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"TriggerEnter HiderBody"}));
}

}  // namespace physics_test
