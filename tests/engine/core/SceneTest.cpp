/*
 * Checks scene loading, seeded random numbers, and look-ups of objects by tag and name. The scene
 * tests begin with LoadBuildList, which loads Splash at once; later loads are only requested and
 * take effect in a following engine.Frame, so the new scene is checked after a frame. A load
 * destroys the old scene's objects, except those moved to the persistent scene with
 * DontDestroyOnLoad, so raw pointers to the others must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

// A scene's index is its place in the list, so Kitchen is 2. The list and the builder must be set
// before the load, which runs the builder to make one object named after the scene, such as
// "SplashRoot".
void LoadBuildList(Engine& engine) {
    SceneManager::SetBuildList({"Splash", "MainMenu", "Kitchen", "Lawn"});
    SceneManager::SetSceneBuilder([](Scene& s) { GameObject::Create(s.name() + "Root")->AddComponent<Marker>(); });
    engine.LoadSceneNow(0);
}

}  // namespace

TEST(Scenes, LoadByNameAndIndexReplacesTheSceneButKeepsPersistentObjects) {
    Engine engine;
    LoadBuildList(engine);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    GameObject* keep = GameObject::Create("Audio");
    Object::DontDestroyOnLoad(keep);
    // A Ref turns false once its object is destroyed, so it can still be tested after the load,
    // when a raw pointer would dangle.
    Ref<GameObject> splashRoot(GameObject::Find("SplashRoot"));
    std::vector<std::pair<std::string, std::string>> changes;
    // Added after Splash was loaded, so the first change it records is Splash to Kitchen.
    SceneManager::AddActiveSceneChanged([&](const SceneInfo& a, const SceneInfo& b) { changes.emplace_back(a.name, b.name); });

    SceneManager::LoadScene("Kitchen");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash") << "loads at the next frame";
    engine.Frame(0.016f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Kitchen");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
    EXPECT_FALSE(splashRoot);
    EXPECT_NE(GameObject::Find("KitchenRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Audio"), keep);

    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex());  // reload
    engine.Frame(0.016f);
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"Splash", "Kitchen"}, {"Kitchen", "Kitchen"}}));
}

TEST(Scenes, AsyncLoadHoldsActivationAtNinetyPercentUntilAllowed) {
    Engine engine;
    LoadBuildList(engine);
    auto op = SceneManager::LoadSceneAsync("Lawn");
    // Set before the first frame, or the load could activate the scene inside the loop below.
    op->allowSceneActivation = false;
    float last = -1.0f;
    for (int i = 0; i < 30; ++i) {
        engine.Frame(0.016f);
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
    op->allowSceneActivation = true;
    // The load has been waiting only for permission, so a single frame is enough to activate it.
    engine.Frame(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Lawn");
}

TEST(Scenes, UnknownSceneIsRefusedAndNothingChanges) {
    Engine engine;
    LoadBuildList(engine);
    SceneManager::LoadScene("Nowhere");
    engine.Frame(0.016f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Splash");
}

TEST(RandomGen, RangesAndSeedDeterminism) {
    Engine engine;
    Random::InitState(42);
    std::vector<int> a;
    // Integer ranges leave out the upper end: Range(2, 4) gives 2 or 3, and both must turn up in
    // the 100 draws.
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(2, 4));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(2, 4), a[static_cast<size_t>(i)]);
    EXPECT_NE(std::find(a.begin(), a.end(), 2), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), 3), a.end());
    for (int v : a) EXPECT_TRUE(v == 2 || v == 3);
    // An empty integer range returns its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(0.0f, 0.5f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 0.5f);
    }
}

// Tag look-ups answer as a walk of the active scene and then the persistent one would, whatever
// happened to the objects since they were tagged.
TEST(Scenes, TagLookupsFollowRetaggingActivityDestructionAndSceneMoves) {
    Engine engine;
    LoadBuildList(engine);
    auto names = [](const std::vector<GameObject*>& found) {
        std::vector<std::string> out;
        for (GameObject* g : found) out.push_back(g->name);
        return out;
    };
    auto props = [&] { return names(GameObject::FindGameObjectsWithTag("Prop")); };
    using Names = std::vector<std::string>;

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&c->transform(), false);
    // B is tagged before A, so a list kept in tagging order would give B, A, Child.
    b->tag = "Prop";
    a->tag = "Prop";
    child->tag = "Prop";
    EXPECT_EQ(props(), (Names{"A", "B", "Child"})) << "the scene's order, not the tagging's";
    EXPECT_EQ(GameObject::FindWithTag("Prop"), a);
    EXPECT_TRUE(a->CompareTag("Prop"));

    c->SetActive(false);
    EXPECT_EQ(props(), (Names{"A", "B"})) << "below an inactive parent";
    c->SetActive(true);
    b->tag = "Monster";
    EXPECT_EQ(props(), (Names{"A", "Child"}));
    EXPECT_EQ(names(GameObject::FindGameObjectsWithTag("Monster")), (Names{"B"}));
    b->tag = "Untagged";
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Monster").empty());
    // Objects that were never given a tag may be listed here too, so the checks look for B and A
    // instead of comparing the whole list.
    const Names untagged = names(GameObject::FindGameObjectsWithTag("Untagged"));
    EXPECT_NE(std::find(untagged.begin(), untagged.end(), "B"), untagged.end());
    EXPECT_EQ(std::find(untagged.begin(), untagged.end(), "A"), untagged.end());

    Object::DontDestroyOnLoad(a);  // the persistent scene is searched after the active one
    GameObject* d = GameObject::Create("D");
    d->tag = "Prop";
    // Child comes before D because its parent C was created earlier; A, first until now, goes last
    // with the persistent scene.
    EXPECT_EQ(props(), (Names{"Child", "D", "A"}));

    Object::Destroy(d);
    EXPECT_EQ(props(), (Names{"Child", "A"})) << "destroyed at the end of the frame, unfindable at once";
    engine.Frame(0.016f);
    // B, C and Child go with Splash, so of the earlier pointers only a may be used from here on.
    SceneManager::LoadScene("Kitchen");
    engine.Frame(0.016f);
    EXPECT_EQ(props(), (Names{"A"}));
    GameObject* e = GameObject::Create("E");
    // A tag set from a std::string must be found just like one set from a literal.
    e->tag = std::string("Prop");
    EXPECT_EQ(props(), (Names{"E", "A"}));
    EXPECT_EQ("tag " + e->tag, "tag Prop");
}

// Find answers as a walk of the active scene and then the persistent one would: the first live,
// active object of that name, whatever was renamed, hidden, moved or destroyed since.
TEST(Scenes, FindByNameFollowsRenamesActivityDestructionAndSceneMoves) {
    Engine engine;
    LoadBuildList(engine);
    GameObject* a = GameObject::Create("Lamp");
    GameObject* b = GameObject::Create("Lamp");
    GameObject* parent = GameObject::Create("Shelf");
    GameObject* c = GameObject::Create("Cup");
    // Cup is looked up by its bare name, without a path through Shelf.
    c->transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(GameObject::Find("Lamp"), a) << "two of a name: the first made";
    EXPECT_EQ(GameObject::Find("Cup"), c);
    EXPECT_EQ(GameObject::Find("Sofa"), nullptr);

    a->name = "OldLamp";
    EXPECT_EQ(GameObject::Find("Lamp"), b) << "renamed away";
    EXPECT_EQ(GameObject::Find("OldLamp"), a);
    a->name = std::string("Lamp");
    EXPECT_EQ(GameObject::Find("Lamp"), a) << "renamed back: the scene's order, not the renaming's";
    // Both objects are now called Lamp and a was created first, so assigning equal text must not
    // put b ahead.
    b->name = a->name;  // same text: nothing changes
    EXPECT_EQ(GameObject::Find("Lamp"), a);

    parent->SetActive(false);
    EXPECT_EQ(GameObject::Find("Cup"), nullptr) << "below an inactive parent";
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("Cup"), c);

    Object::DontDestroyOnLoad(a);  // the persistent scene is searched after the active one
    // With a in the persistent scene, b is the first Lamp met, though it was made later.
    EXPECT_EQ(GameObject::Find("Lamp"), b);
    Object::Destroy(b);
    EXPECT_EQ(GameObject::Find("Lamp"), a) << "destroyed at the end of the frame, unfindable at once";
    // This frame carries out the destruction of b; the look-up must give the same answer before
    // and after it.
    engine.Frame(0.016f);
    EXPECT_EQ(GameObject::Find("Lamp"), a);

    SceneManager::LoadScene("Kitchen");
    engine.Frame(0.016f);
    EXPECT_EQ(GameObject::Find("Cup"), nullptr) << "gone with its scene";
    EXPECT_EQ(GameObject::Find("SplashRoot"), nullptr);
    EXPECT_NE(GameObject::Find("KitchenRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Lamp"), a);
    GameObject* d = GameObject::Create("Lamp");
    EXPECT_EQ(GameObject::Find("Lamp"), d) << "the active scene before the persistent one";
    EXPECT_EQ("name " + d->name, "name Lamp");
    EXPECT_EQ(GameObject::Find(""), nullptr);
}
