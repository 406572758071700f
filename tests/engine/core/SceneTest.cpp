#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

struct Marker : Component {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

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
    Ref<GameObject> splashRoot(GameObject::Find("SplashRoot"));
    std::vector<std::pair<std::string, std::string>> changes;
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
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(2, 4));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(2, 4), a[static_cast<size_t>(i)]);
    EXPECT_NE(std::find(a.begin(), a.end(), 2), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), 3), a.end());
    for (int v : a) EXPECT_TRUE(v == 2 || v == 3);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(0.0f, 0.5f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 0.5f);
    }
}
