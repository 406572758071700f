#include <gtest/gtest.h>

#include <string>
#include <vector>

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

namespace {

// One key's script over the frames: what is fed before each frame ('p' press, 'r' release, '.' nothing,
// several letters in order), and what the frame then shows ('D' down this frame, 'H' held, 'U' up
// this frame, '-' none; "DH" both).
struct KeyScript {
    const char* what;
    KeyCode key;
    std::vector<const char*> fed, shown;
};

std::string Shown(KeyCode k) {
    std::string s;
    if (Input::GetKeyDown(k)) s += 'D';
    if (Input::GetKey(k)) s += 'H';
    if (Input::GetKeyUp(k)) s += 'U';
    return s.empty() ? "-" : s;
}

}  // namespace

// Several keys at once, each on its own script: a key's edges last one frame whatever the others do,
// a key held while nothing more is fed stays held, and whether any key is held or went down says so.
TEST(InputFeed, EachKeyKeepsItsOwnEdgesAcrossFrames) {
    const std::vector<KeyScript> scripts = {
        {"held for frames, then let go", KeyCode::A,
         {"p", ".", ".", ".", "r", ".", "."}, {"DH", "H", "H", "H", "U", "-", "-"}},
        {"tapped between two frames", KeyCode::Space,
         {".", "pr", ".", ".", ".", ".", "."}, {"-", "DH", "U", "-", "-", "-", "-"}},
        {"tapped twice", KeyCode::Return,
         {"pr", ".", "pr", ".", ".", ".", "."}, {"DH", "U", "DH", "U", "-", "-", "-"}},
        {"let go and pressed again between two frames", KeyCode::LeftShift,
         {"p", ".", "rp", ".", "r", ".", "."}, {"DH", "H", "H", "H", "U", "-", "-"}},
        {"a pad button", KeyCode::PadA,
         {".", ".", ".", "p", ".", "r", "."}, {"-", "-", "-", "DH", "H", "U", "-"}},
        {"never touched", KeyCode::F5,
         {".", ".", ".", ".", ".", ".", "."}, {"-", "-", "-", "-", "-", "-", "-"}},
    };
    Engine engine;
    InputState& in = Input::State();
    const size_t frames = scripts.front().fed.size();
    for (size_t f = 0; f < frames; ++f) {
        for (const KeyScript& k : scripts)
            for (const char* c = k.fed[f]; *c; ++c)
                if (*c != '.') in.SetKey(k.key, *c == 'p');
        engine.Frame(0.016f);
        bool held = false, down = false;
        for (const KeyScript& k : scripts) {
            EXPECT_EQ(Shown(k.key), k.shown[f]) << k.what << ", frame " << f;
            held = held || std::string(k.shown[f]).find('H') != std::string::npos;
            down = down || std::string(k.shown[f]).find('D') != std::string::npos;
        }
        // The answers for all keys at once follow the keys' own.
        EXPECT_EQ(in.AnyKey(), held) << "frame " << f;
        EXPECT_EQ(in.AnyKeyDown(), down) << "frame " << f;
    }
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
