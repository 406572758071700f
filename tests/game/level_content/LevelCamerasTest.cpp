/*
 * Checks that the view distances of the memory profile reach the cameras of four level scenes. The
 * fixture registers the components and systems, then forces a memory size and applies the profile
 * chosen for it before the scene is loaded. The test loads the scene, gathers the orbit rigs and
 * cameras, and compares each far plane with the profile, telling cameras driven by a rig from the
 * others.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/UISystem.h"
#include "game/level/LevelRegistration.h"
#include "game/shell/PerformanceSettings.h"
#include "game/shell/ShellRegistration.h"
#include "game/turnover/TurnOverRegistration.h"

using namespace engine;

namespace {

// Each level scene as the game loads it, on a machine whose memory picks the smallest profile
// (the cameras see 250 m, the orbit rig 300 m: far from what the scenes themselves say).
class LevelCameras : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        Resources::SetRoot(BLENDIN_CONTENT_DIR);
        RegisterEngineComponents();
        RegisterLevelComponents();
        RegisterShellComponents();
        RegisterTurnOverComponents();
        ContentLoader::Install();
        engine.AddSystem<PhysicsWorld>();
        engine.AddSystem<NavMeshSystem>();
        engine.AddSystem<UISystem>();
        engine.AddSystem<AudioSystem>();
        SceneManager::SetBuildList({GetParam()});
        PerformanceSettings::ResetState();
        Device::SetMemoryOverride(1024);
        // The profile is chosen from the overridden memory size, so the override has to come
        // first.
        PerformanceSettings::ApplyProfile(PerformanceSettings::ChooseProfile());
    }
    void TearDown() override {
        // The override and the profile outlive the fixture, so both are undone here to keep them
        // out of later tests.
        Device::SetMemoryOverride(std::nullopt);
        PerformanceSettings::ResetState();
        PlayerPrefs::DeleteAll();
    }
    Engine engine;
};

TEST_P(LevelCameras, SeeAsFarAsTheMemorysProfileSays) {
    const PerformanceData& profile = PerformanceSettings::CurrentProfile;
    // Pins the profile itself: the later checks compare against its fields and would pass with any
    // other profile too.
    ASSERT_EQ(profile.CamerasFarView, 250.0f);
    ASSERT_EQ(profile.OP_FarView, 300.0f);
    engine.LoadSceneNow(0);
    engine.Frame(1.0f / 60);

    std::vector<Camera*> cameras;
    std::vector<const Camera*> rigged;
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        // Passing true includes inactive objects, without which the cameras still switched off
        // would be missed.
        for (OrbitCameraRig* rig : root->GetComponentsInChildren<OrbitCameraRig>(true)) {
            EXPECT_EQ(rig->m_Lens.FarClipPlane, profile.OP_FarView) << rig->gameObject().name;
            if (rig->m_Camera) rigged.push_back(rig->m_Camera.Get());
        }
        for (Camera* c : root->GetComponentsInChildren<Camera>(true)) cameras.push_back(c);
    }
    ASSERT_FALSE(rigged.empty()) << "no orbit rig with a camera";
    // The rig gives its camera its lens; every other camera (the hunt's, waiting unseen) sees once it
    // is switched on.
    for (Camera* c : cameras) {
        const bool byRig = std::find(rigged.begin(), rigged.end(), c) != rigged.end();
        c->gameObject().SetActive(true);
        // Gives the newly activated camera a frame to take its distance before it is read.
        engine.Frame(1.0f / 60);
        // For this profile that means 300 for a camera held by a rig and 250 for any other.
        EXPECT_EQ(c->farClipPlane, byRig ? profile.OP_FarView : profile.CamerasFarView) << c->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCameras,
                         ::testing::Values("Kitchen", "Lawn", "KitchenTurnOver", "LawnTurnOver"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
