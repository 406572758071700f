/*
 * Checks that the templates the levels are built from load and carry the parts expected of them.
 * Each test builds template paths from lists of names, instantiates them through Make, and looks
 * up components and their references. No frame is run, so what is checked is the state in which
 * the objects are instantiated. The engine components and the level's own must be registered
 * before any template is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "game/level/AIManager.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelRegistration.h"
#include "game/level/MonsterAI.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level/PropsManager.h"

using namespace engine;

namespace {

class LevelTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(BLENDIN_CONTENT_DIR);
        RegisterEngineComponents();
        RegisterLevelComponents();
        ContentLoader::Install();
    }
    // Returns null when the template is missing, after recording a failure that names the path.
    // Callers must therefore assert on the result before using it; ASSERT cannot be used here
    // because it needs a void function.
    GameObject* Make(const std::string& path) {
        auto t = Resources::LoadTemplate(path);
        EXPECT_TRUE(t) << path;
        return t ? Object::Instantiate(*t) : nullptr;
    }
    Engine engine;
};

// Each name is the ending of a file name, as in Hiders/Kitchen/Player_DJ, so the spelling must
// match the content exactly.
const char* kCharacters[] = {"Cashier", "Women1", "PoliceMan", "Women2", "Boss",   "Women3",
                             "Captain", "DJ",     "Women4",    "Sailor", "Women5", "Worker"};
const char* kMonsters[] = {"Huggy", "Shadow", "Frankenstein", "Mario", "Zombie"};

}  // namespace

TEST_F(LevelTemplates, HidersCarryAShapeForEveryPropOfTheirSettingAndEveryMonster) {
    // The bounds are inclusive prop ids: 0 to 14 makes 15 kinds for the kitchen, 15 to 32 makes 18
    // for the lawn.
    for (auto [setting, lo, hi] : {std::tuple{"Kitchen", 0, 14}, std::tuple{"Lawn", 15, 32}}) {
        for (const char* c : kCharacters) {
            SCOPED_TRACE(std::string(setting) + " " + c);
            GameObject* player = Make(std::string("Hiders/") + setting + "/Player_" + c);
            GameObject* ai = Make(std::string("Hiders/") + setting + "/AI_" + c);
            ASSERT_TRUE(player && ai);
            auto* pm = player->GetComponent<PlayerManager>();
            auto* am = ai->GetComponent<AIManager>();
            ASSERT_TRUE(pm && am);
            EXPECT_EQ(player->tag, "Animal");
            EXPECT_EQ(ai->tag, "AI");
            for (int v = lo; v <= hi; ++v) {
                // The lists are indexed by prop id across both settings, so even the first lawn
                // prop, 15, needs a list of at least 16 places.
                ASSERT_LT(static_cast<size_t>(v), pm->PropsList.size());
                ASSERT_TRUE(pm->PropsList[static_cast<size_t>(v)]);
                ASSERT_TRUE(am->PropsList[static_cast<size_t>(v)]);
                const auto* shape = pm->PropsList[static_cast<size_t>(v)]->GetComponent<PropsManager>();
                ASSERT_TRUE(shape);
                // The shape's own id must equal its place in the list, or a hider would turn into
                // a different prop from the one asked for.
                EXPECT_EQ(static_cast<int>(shape->_PropsID), v);
                EXPECT_EQ(shape->_PropsType, PropsType::PlayerProps);
                EXPECT_EQ(am->PropsList[static_cast<size_t>(v)]->GetComponent<PropsManager>()->_PropsType,
                          PropsType::AIProps);
                // Reads the shape's own flag, so a hidden parent cannot make a visible shape pass.
                EXPECT_FALSE(pm->PropsList[static_cast<size_t>(v)]->activeSelf()) << "shapes start hidden";
            }
            EXPECT_EQ(pm->MonsterMesh.size(), 5u);
            EXPECT_TRUE(pm->PlayerModel && pm->PlayerFace && am->AIPlayerModel && am->AIControl && am->IDText);
        }
    }
}

TEST_F(LevelTemplates, MonstersAndLevelObjectsLoad) {
    for (const char* m : kMonsters) {
        SCOPED_TRACE(m);
        GameObject* hunter = Make(std::string("Hunters/") + m);
        GameObject* own = Make(std::string("PlayerMonsters/") + m);
        ASSERT_TRUE(hunter && own);
        auto* ai = hunter->GetComponent<MonsterAI>();
        ASSERT_TRUE(ai);
        EXPECT_TRUE(ai->handTransform && ai->lookAtPoint);
        auto* pm = own->GetComponent<PlayerMonsterAI>();
        ASSERT_TRUE(pm);
        EXPECT_TRUE(pm->RaycastPoint && pm->m_camera && pm->GrabObjectParent);
    }
    for (const char* setting : {"Kitchen", "Lawn"})
        for (int n = 1; n <= 10; ++n) {
            // Levels are numbered from 1, so the two settings need Level1 to Level10 each, 20
            // templates in all.
            GameObject* level = Make(std::string("Levels/") + setting + "/Level" + std::to_string(n));
            ASSERT_TRUE(level);
            ASSERT_TRUE(level->GetComponent<LevelBase>());
            EXPECT_GT(level->GetComponent<LevelBase>()->CoinsReward, 0);
        }
}
