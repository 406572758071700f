/*
 * Checks which object SingletonX hands out: the first live one registered stays the instance, a
 * newly loaded scene's own takes over from it, and with none loaded the answer is null.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/data/SingletonX.h"

using namespace engine;

namespace {
class Director : public SingletonX<Director> {
public:
    void Awake() override { Register(this); }
};
}  // namespace

TEST(SingletonX, RecordsTheFirstLiveInstanceAndFindsTheNextSceneOne) {
    Engine engine;
    SceneManager::SetBuildList({"A", "B"});
    SceneManager::SetSceneBuilder([](Scene&) { GameObject::Create("Director")->AddComponent<Director>(); });
    engine.LoadSceneNow(0);
    Director* first = Director::Instance();
    ASSERT_NE(first, nullptr);

    // A second one in the same scene does not replace the first.
    auto* second = GameObject::Create("Other")->AddComponent<Director>();
    EXPECT_EQ(Director::Instance(), first);
    EXPECT_NE(second, first);

    SceneManager::LoadScene("B");
    engine.Frame(0.016f);
    Director* next = Director::Instance();
    ASSERT_NE(next, nullptr);
    // Told apart by scene name: a pointer compared with `first` proves little, since a new object
    // may be given an old one's address.
    EXPECT_EQ(next->gameObject().scene()->name(), "B");
}

TEST(SingletonX, EmptyWhenNoneIsLoaded) {
    Engine engine;
    EXPECT_EQ(Director::Instance(), nullptr);
}
