/*
 * Drives the engine's build-and-frame cycle to check how a command-line choice, a stored setting
 * and device memory decide the quality level, frame rate, camera far views and which scene objects
 * stay. The tests share static state: the settings, the current profile, the device overrides and
 * the one frame counter. The usual path is to set those inputs, build objects between BeginBuild
 * and EndBuild, run a frame so that start-up work is done, and then read the result. The
 * memory-range and label arithmetic is checked through static calls without an engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/shell/EditorOnly.h"
#include "game/shell/FPSDisplay.h"
#include "game/shell/GameSettings.h"
#include "game/shell/OptimizeForMobile.h"
#include "game/shell/PerformanceAdapter.h"
#include "game/shell/PerformanceSettings.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DeviceTuning : public ::testing::Test {
protected:
    // Static state outlives a test, so it is cleared on the way in as well as on the way out.
    // Instance matters here because CreateIfNone hands back a counter that is already registered.
    void SetUp() override {
        PerformanceSettings::ResetState();
        GameSettings::Current() = GameSettings{};
        FPSDisplay::Instance = nullptr;
    }
    // Runs before the engine member is destroyed, so the components of the test still exist while
    // the profile and settings are put back.
    void TearDown() override {
        PerformanceSettings::ResetState();
        GameSettings::Current() = GameSettings{};
    }
    // The splash's first object, as a scene builds it, and the frame in which it starts.
    PerformanceSettings* Settings() {
        // Whatever should influence the choice must be set before this call: when it returns, the
        // profile has been chosen and applied.
        engine.BeginBuild();
        auto* s = GameObject::Create("DeviceTuning")->AddComponent<PerformanceSettings>();
        engine.EndBuild();
        engine.Frame(kFrame);
        return s;
    }

    // The test framework constructs a new fixture for each test, so no test reuses another's
    // engine.
    Engine engine;
};

// The profile is an index into Profiles(), not a quality level. Several profiles can share a
// level: 1 and 2 both give level 1, 4 and 5 both give level 3.
struct MemoryCase {
    int memoryMB;
    int profile, quality, fps;
};

class ProfileByMemory : public DeviceTuning, public ::testing::WithParamInterface<MemoryCase> {};

// No command-line quality is given and the stored setting is left at its default, which leaves the
// choice to the memory.
TEST_P(ProfileByMemory, TheSceneStartPicksTheRowAndAppliesItsQualityAndFrameRate) {
    const MemoryCase c = GetParam();
    Device::SetMemoryOverride(c.memoryMB);
    Settings();
    const PerformanceData& row = PerformanceSettings::Profiles()[static_cast<size_t>(c.profile)];
    EXPECT_EQ(PerformanceSettings::CurrentProfile.CamerasFarView, row.CamerasFarView);
    EXPECT_EQ(PerformanceSettings::CurrentProfile.OP_FarView, row.OP_FarView);
    EXPECT_EQ(Device::GetQualityLevel(), c.quality);
    EXPECT_EQ(Device::targetFrameRate(), c.fps);
}

// The values sit on both sides of the row limits, whose upper ends are inclusive: 1024 MB still
// picks profile 0 and 1025 picks 1, just as 4096 picks 3 and 4097 picks 4. That last step also
// moves the frame rate from 30 to 60.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileByMemory,
                         ::testing::Values(MemoryCase{512, 0, 0, 30}, MemoryCase{1024, 0, 0, 30},
                                           MemoryCase{1025, 1, 1, 30}, MemoryCase{2048, 1, 1, 30},
                                           MemoryCase{2900, 2, 1, 30}, MemoryCase{3072, 2, 1, 30},
                                           MemoryCase{4096, 3, 2, 30}, MemoryCase{4097, 4, 3, 60},
                                           MemoryCase{6144, 4, 3, 60}, MemoryCase{6145, 5, 3, 60},
                                           MemoryCase{65536, 5, 3, 60}));

TEST_F(DeviceTuning, TheCommandLineOutranksTheStoredSettingWhichOutranksTheMemory) {
    struct Case {
        // Empty means that nothing was given. Zero could not serve as that mark, since it is a
        // real choice: the fifth row expects it to beat a stored 3.
        std::optional<int> commandLine;
        int stored;  // -1: by memory
        int quality;
        // The quality alone cannot tell apart two profiles of the same level, so the far view
        // shows which one was taken.
        float farView;
    } cases[] = {
        {std::nullopt, -1, 1, 400.0f},  // 3000 MB: profile 2
        {std::nullopt, 3, 3, 1500.0f},  // the richest profile of that level
        {std::nullopt, 0, 0, 250.0f},
        {2, 0, 2, 500.0f},
        {0, 3, 0, 250.0f},
        {1, -1, 1, 400.0f},
    };
    // Set once for all rows; the first row depends on it still holding after ResetState.
    Device::SetMemoryOverride(3000);
    for (const Case& c : cases) {
        // The reset comes first, so that the two choices set after it are what Settings() finds.
        PerformanceSettings::ResetState();
        PerformanceSettings::SetCommandLineQuality(c.commandLine);
        GameSettings::Current().Quality = c.stored;
        PerformanceSettings* s = Settings();
        EXPECT_EQ(Device::GetQualityLevel(), c.quality) << c.stored;
        EXPECT_EQ(PerformanceSettings::CurrentProfile.CamerasFarView, c.farView) << c.stored;
        // The component is destroyed and given a frame to go, so that the next row starts without
        // it.
        Object::Destroy(&s->gameObject());
        engine.Frame(kFrame);
    }
}

TEST_F(DeviceTuning, LowMemoryIsAnsweredOnlyWhileTheSettingsAreEnabled) {
    PerformanceSettings* s = Settings();
    // A known step of 1/60 s, so that a change to 0.025 s, or 40 steps a second, can only come
    // from the low-memory answer.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    Device::RaiseLowMemory();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.025f);

    // Puts the step back; otherwise the value left by the first answer would hide whether a second
    // one came.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    s->SetEnabled(false);
    Device::RaiseLowMemory();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
    // Enabled again before it is destroyed, so that the silence afterwards is due to the
    // destruction and not to the disabling.
    s->SetEnabled(true);
    Object::Destroy(&s->gameObject());
    engine.Frame(kFrame);
    Device::RaiseLowMemory();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f) << "a destroyed component hears nothing";
}

TEST_F(DeviceTuning, CamerasTakeTheProfilesFarViewsWhenMadeAndWhenTheProfileChanges) {
    // As a scene builds them: the fields are set before the objects wake.
    auto made = [this](const char* name, bool camera, bool rig, PerformanceType type) {
        engine.BeginBuild();
        GameObject* go = GameObject::Create(name);
        if (camera) go->AddComponent<Camera>()->farClipPlane = 90.0f;
        if (rig) go->AddComponent<OrbitCameraRig>();
        go->AddComponent<PerformanceAdapter>()->Type = type;
        engine.EndBuild();
        return go;
    };
    // Before any profile a camera keeps its own far view: zeros would show nothing.
    GameObject* early = GameObject::Create("Early");
    // The adapter's Type stays at its default here, and the later checks show that this default
    // acts on a plain camera.
    early->AddComponent<Camera>()->farClipPlane = 120.0f;
    early->AddComponent<PerformanceAdapter>();
    EXPECT_EQ(early->GetComponent<Camera>()->farClipPlane, 120.0f);

    // 8192 MB is above the 6144 MB limit, so the last profile applies.
    Device::SetMemoryOverride(8192);
    Settings();
    EXPECT_EQ(early->GetComponent<Camera>()->farClipPlane, 1500.0f) << "cameras already there follow the profile";
    EXPECT_EQ(made("Rig", false, true, PerformanceType::OpenWorldFarView)->GetComponent<OrbitCameraRig>()->m_Lens.FarClipPlane,
              1500.0f);
    EXPECT_EQ(made("Cam", true, false, PerformanceType::FarView)->GetComponent<Camera>()->farClipPlane, 1500.0f);

    // The wrong kind of adapter for what the object carries does nothing.
    GameObject* odd = made("Odd", true, false, PerformanceType::OpenWorldFarView);
    EXPECT_EQ(odd->GetComponent<Camera>()->farClipPlane, 90.0f);

    // The stored level 0 now outranks the 8192 MB. ChooseProfile makes the choice and ApplyProfile
    // puts it into force, reaching the existing camera without a new scene or frame.
    GameSettings::Current().Quality = 0;
    PerformanceSettings::ApplyProfile(PerformanceSettings::ChooseProfile());
    EXPECT_EQ(early->GetComponent<Camera>()->farClipPlane, 250.0f);
    EXPECT_EQ(Device::GetQualityLevel(), 0);
}

// For the range 1 to 4, 2900 MB counts as 3 and fits, while 4097 MB counts as 5 and does not.
// 12288 MB counts as 12: it passes 6 to 8, whose end is open, but fails 6 to 7.
TEST(ObjectOptimization, MemoryRoundsUpToWholeGigabytesAndAnUpperEndOfEightMeansEightAndMore) {
    struct Case {
        Vector2 range;
        int memoryMB;
        bool valid;
    } cases[] = {
        {{1, 4}, 3072, true}, {{1, 4}, 4096, true}, {{1, 4}, 5120, false}, {{1, 4}, 2900, true},
        {{1, 4}, 4097, false}, {{1, 4}, 512, true}, {{6, 8}, 12288, true}, {{6, 7}, 12288, false},
        {{2, 3}, 1024, false}, {{6, 8}, 5121, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectOptimization::RamIsValid(c.range, c.memoryMB), c.valid)
            << c.range.x << ".." << c.range.y << " at " << c.memoryMB;
}

TEST_F(DeviceTuning, ObjectsAreShownHiddenRemovedOrAddedByMemoryWhenTheListIsMade) {
    // Exactly 3 GB, so the range 3 to 3 matches and 6 to 8 does not.
    Device::SetMemoryOverride(3072);
    auto extra = std::make_shared<Template>("Extra", [](GameObject& root) { root.name = "Extra"; });
    engine.BeginBuild();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("Shown");
    GameObject* doomed = GameObject::Create("Doomed");
    GameObject* bigOnly = GameObject::Create("BigOnly");
    auto* o = GameObject::Create("Optimizer")->AddComponent<OptimizeForMobile>();
    // Each entry holds an action, a memory range, a scene object and a template; only Instantiate
    // takes the template. The list is filled before EndBuild so that it is complete when the
    // component starts.
    o->m_ObjectsToOptimize = {
        {ObjectsAction::Enable, {1, 4}, hidden, nullptr},
        {ObjectsAction::Disable, {3, 3}, shown, nullptr},
        {ObjectsAction::Destroy, {1, 8}, doomed, nullptr},
        {ObjectsAction::Disable, {6, 8}, bigOnly, nullptr},  // not for this machine
        {ObjectsAction::Instantiate, {1, 4}, nullptr, extra},
        {ObjectsAction::Disable, {1, 4}, nullptr, nullptr},  // no target: skipped
    };
    engine.EndBuild();
    engine.Frame(kFrame);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    EXPECT_TRUE(bigOnly->activeSelf());
    EXPECT_NE(GameObject::Find("Extra"), nullptr);

    // Reverses the Enable and Disable entries: Hidden goes off and Shown comes back on.
    o->ResetObjects();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    // Not a second run of the list, which would hide Shown again: the targets are made active
    // whatever their action was.
    o->ShowObjects();
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(shown->activeSelf() && bigOnly->activeSelf());
}

// Two percent of 1080 is 21.6, cut to 21, and 21 times 3 gives the font 63; for 720 it is 14.4,
// cut to 14, giving 42. In Format, the digits after the point set the decimals, and an unknown
// index or a lone brace is copied unchanged.
TEST(FPSDisplayLayout, TwoPercentOfTheScreenInWholePixelsAndTheFontThatManyTimesOver) {
    EXPECT_EQ(FPSDisplay::LabelLayout(1080, 3).height, 21);
    EXPECT_EQ(FPSDisplay::LabelLayout(1080, 3).font, 63);
    EXPECT_EQ(FPSDisplay::LabelLayout(720, 3).font, 42);
    EXPECT_EQ(FPSDisplay::Format("{0:0.0} ms ({1:0.} fps)", 16.6667f, 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::Format("{1:0.00} / {0:0.} {2} {", 8.4f, 119.047f), "119.05 / 8 {2} {");
}

TEST_F(DeviceTuning, TheCounterShowsWithF3_SmoothsTheFrameTime_AndLivesOnceAcrossScenes) {
    auto make = [this](bool custom) {
        engine.BeginBuild();
        auto* d = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
        d->SetCustomFrames = custom;
        d->frameRate = 45;
        engine.EndBuild();
        return d;
    };
    FPSDisplay* d = make(true);
    EXPECT_EQ(Device::targetFrameRate(), 45);
    // Each frame closes a tenth of the gap to the real frame time, so after 120 frames practically
    // nothing of the starting value is left.
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    engine.RunGuiPass();
    EXPECT_FALSE(d->shown());
    EXPECT_EQ(d->labelText(), "") << "nothing is written while hidden";

    // Held for one frame and released for the next, so that it counts as a single press.
    Input::State().SetKey(KeyCode::F3, true);
    engine.Frame(kFrame);
    Input::State().SetKey(KeyCode::F3, false);
    engine.Frame(kFrame);
    engine.RunGuiPass();
    EXPECT_TRUE(d->shown());
    EXPECT_EQ(d->labelText(), "16.7 ms (60 fps)");

    // A long frame moves the smoothed time a tenth of the way.
    engine.Frame(kFrame + 0.1f);
    EXPECT_NEAR(d->smoothedDeltaTime(), kFrame + 0.01f, 1e-4f);

    // A Ref reads as null once its object is gone, where a plain pointer would dangle.
    Ref<FPSDisplay> second = make(false);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(FPSDisplay::Instance.Get(), d);
    EXPECT_EQ(second.Get(), nullptr);
}

TEST_F(DeviceTuning, ARunStartedPastTheSplashGetsTheSplashsCounterOnce) {
    FPSDisplay* d = FPSDisplay::CreateIfNone();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    EXPECT_EQ(FPSDisplay::CreateIfNone(), d) << "a second counter while one lives";
    Input::State().SetKey(KeyCode::F3, true);
    engine.Frame(kFrame);
    Input::State().SetKey(KeyCode::F3, false);
    engine.Frame(kFrame);
    engine.RunGuiPass();
    EXPECT_TRUE(d->shown());
    EXPECT_EQ(d->labelText(), "16.7 ms (60 fps)");
}

TEST_F(DeviceTuning, AnEditorOnlyObjectIsGoneOnceTheSceneRuns) {
    engine.BeginBuild();
    GameObject::Create("Guide")->AddComponent<EditorOnly>();
    engine.EndBuild();
    engine.Frame(kFrame);
    // Looked up by name, since a pointer kept from the build would dangle after the removal.
    EXPECT_EQ(GameObject::Find("Guide"), nullptr);
}

}  // namespace
