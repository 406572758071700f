#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/data/CharactersData.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/level/AIManager.h"
#include "game/level/MonsterAI.h"
#include "game/level/PropsManager.h"
#include "game/level/LevelRegistration.h"
#include "game/shell/ShellRegistration.h"

using namespace engine;

namespace {

float DegreesFromUp(const Transform& t) {
    const float c = std::clamp(glm::dot(glm::normalize(t.up()), Vector3(0, 1, 0)), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

// The hiders walking to their hiding places in the real settings, played frame by frame: whatever
// the camera makes of them, their bodies stand upright.
class HiderPosture : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        GameData::ResetForTests();
        CharactersData::ResetForTests();
        MonsterData::ResetForTests();
        RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterShellComponents();
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<NavMeshSystem>();
        engine.AddSystem<UISystem>();
        Resources::SetRoot(BLENDIN_CONTENT_DIR);
        SceneManager::SetBuildList({GetParam()});
        ContentLoader::Install();
        engine.LoadSceneNow(0);
        engine.Frame(kFrame);
    }
    void TearDown() override {
        GameData::ResetForTests();
        CharactersData::ResetForTests();
        MonsterData::ResetForTests();
        PlayerPrefs::DeleteAll();
    }
    // To the hide phase as a person gets there: the role panel closed by its control.
    bool UntilHiding() {
        InputState& in = engine.InputData();
        for (int frame = 0; frame < 60 * 40; ++frame) {
            if (Button* close = UISystem::FindVisibleButton("ChooseRolePanel/Close")) {
                const Vector2 c = close->ScreenRect().center();
                in.TouchDown(0, c);
                engine.Frame(kFrame);
                in.TouchUp(0, c);
            }
            engine.Frame(kFrame);
            if (!UISystem::VisibleJoysticks().empty()) return true;
        }
        return false;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine engine;
};

// Each walking hider's body (its root, the model holder and the model's body) keeps its up axis on world
// up to within a few degrees for the whole walk; limbs swing, the body does not lean.
TEST_P(HiderPosture, WalkingHidersStandUpright) {
    ASSERT_TRUE(UntilHiding());
    struct Walk {
        Vector3 from{0.0f};
        float walked = 0.0f;
        float worstLean = 0.0f;
        std::string worstPart;
    };
    std::map<AIManager*, Walk> walks;
    for (AIManager* ai : engine.FindObjectsOfType<AIManager>()) walks[ai].from = ai->transform().position();
    ASSERT_GE(walks.size(), 3u);

    for (int frame = 0; frame < 60 * 4; ++frame) {
        engine.Frame(kFrame);
        for (auto& [ai, walk] : walks) {
            GameObject* model = ai->AIPlayerModel.Get();
            if (!model || !model->activeInHierarchy()) continue;  // a prop by now
            walk.walked = std::max(walk.walked, glm::distance(ai->transform().position(), walk.from));
            auto note = [&walk](const Transform& t) {
                const float lean = DegreesFromUp(t);
                if (lean > walk.worstLean) {
                    walk.worstLean = lean;
                    walk.worstPart = t.gameObject().name;
                }
            };
            note(ai->transform());
            note(model->transform());
            if (Transform* holder = model->transform().parent()) note(*holder);
        }
    }
    int walkers = 0;
    for (const auto& [ai, walk] : walks) {
        if (walk.walked < 1.0f) continue;
        ++walkers;
        EXPECT_LT(walk.worstLean, 3.0f) << ai->gameObject().name << "'s " << walk.worstPart << " leans while walking";
    }
    EXPECT_GE(walkers, 3) << "the hiders should be walking to their hiding places";
}

// A player who presses Hide at once finds every computer hider a prop by the time the monster is
// in the room, however far from its hiding place it still was; none walks about as a person in the hunt.
TEST_P(HiderPosture, HidingEarlyLeavesNoHiderAPersonInTheHunt) {
    ASSERT_TRUE(UntilHiding());
    Button* hide = UISystem::FindVisibleButton("MobileInputs/HideNow");
    ASSERT_NE(hide, nullptr);
    InputState& in = engine.InputData();
    const Vector2 c = hide->ScreenRect().center();
    in.TouchDown(0, c);
    engine.Frame(kFrame);
    in.TouchUp(0, c);
    engine.Frame(kFrame);
    ASSERT_NE(GameObject::Find("YOU"), nullptr);
    std::vector<Ref<AIManager>> hiders;
    for (AIManager* ai : engine.FindObjectsOfType<AIManager>()) hiders.emplace_back(ai);
    ASSERT_GE(hiders.size(), 3u);
    // From the hunt's first frame until the monster is well into its route.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        for (const Ref<AIManager>& ai : hiders) {
            if (!ai) continue;  // eaten
            const MonsterAI* monster = engine.FindObjectOfType<MonsterAI>();
            if (monster && ai->transform().IsChildOf(monster->transform())) continue;  // held up in its hand
            const GameObject* model = ai->AIPlayerModel.Get();
            ASSERT_TRUE(model && !model->activeInHierarchy())
                << ai->AI_ID << " is still a person " << frame << " frames into the hunt";
            const PropsManager* prop = ai->CurrentProp();
            ASSERT_TRUE(prop && prop->gameObject().activeInHierarchy()) << ai->AI_ID << " shows no prop";
        }
        engine.Frame(kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, HiderPosture, ::testing::Values("Kitchen", "Lawn"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
