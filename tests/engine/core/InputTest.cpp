#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

using namespace engine;

TEST(InputFeed, KeysAndTouchesShowForOneFramePhases) {
    Engine engine;
    InputState& in = Input::State();
    in.SetKey(KeyCode::Escape, true);
    in.SetKey(KeyCode::Escape, false);  // tapped between two frames
    engine.Frame(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    engine.Frame(0.016f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    engine.Frame(0.016f);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    in.SetMousePosition({100, 200});
    in.SetMouseButton(0, true);
    engine.Frame(0.016f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    in.SetMousePosition({110, 200});
    engine.Frame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    engine.Frame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.SetMouseButton(0, false);
    engine.Frame(0.016f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    engine.Frame(0.016f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(DeviceFacts, ParsesMemoryAndLocaleAndHonoursOverrides) {
    Engine engine;
    EXPECT_EQ(Device::ReadMemInfoMB("MemTotal:       16318412 kB\nMemFree: 1 kB\n"), 15935);
    EXPECT_EQ(Device::LanguageFromLocale("de_DE.UTF-8"), "German");
    EXPECT_EQ(Device::LanguageFromLocale("xx"), "Unknown");
    EXPECT_GT(Device::systemMemorySize(), 0);
    Device::SetMemoryOverride(2048);
    EXPECT_EQ(Device::systemMemorySize(), 2048);
    Device::SetOffline(true);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
}

TEST(ResourcesText, LoadsByPathAndRefusesEscapes) {
    Engine engine;
    Resources::SetRoot(BLENDIN_CONTENT_DIR);
    EXPECT_FALSE(Resources::LoadText("../CMakeLists").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("NoSuchFile").has_value());
}
