/*
 * Records twelve scripted frames through one engine, reads the file back, and plays it through a
 * second engine whose live input and clock differ. Play feeds the input, Engine::Frame advances
 * with the tape attached, and Seen turns the resulting state into one line of text, so the two
 * runs are compared as lists of strings. Both runs go through the shared Input::State(), so each
 * installs its own focus callback after creating its engine. A second test covers a path that
 * cannot be opened for writing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/replay/FrameTape.h"
#include "engine/replay/RecordingReader.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// What game code sees in a frame, as text: the frame's real time, keys, mouse, touches, stick, network
// and the focus changes heard.
std::string Seen(Engine& engine, const std::string& focus) {
    const InputState& in = Input::State();
    // to_string keeps six decimals: a step of 1/60 reads 0.016667 and one of 0.05 reads 0.050000.
    std::string s = std::to_string(engine.TimeData().unscaledDeltaTime) + " keys";
    for (KeyCode k : {KeyCode::Escape, KeyCode::W, KeyCode::PadA})
        s += std::to_string(in.GetKeyDown(k)) + std::to_string(in.GetKey(k)) + std::to_string(in.GetKeyUp(k));
    s += " mouse " + std::to_string(in.mousePosition().x) + "," + std::to_string(in.mousePosition().y) +
         std::to_string(in.GetMouseButtonDown(1)) + " scroll " + std::to_string(in.scrollDelta());
    for (const Touch& t : in.touches())
        s += " touch" + std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) + "@" +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y);
    s += " stick " + std::to_string(in.GetPadAxis(PadAxis::LeftX));
    s += Device::internetReachability() == NetworkReachability::NotReachable ? " offline" : " online";
    return s + " focus " + focus;
}

// A person's few seconds: taps, a drag with the mouse, a second finger, the stick, the window losing
// and regaining the focus, F9 twice; some frames hold several things, some none.
void Play(InputState& in, int frame) {
    // Frames 8, 11 and 12 have no case, so quiet frames are taped in the middle and at the end
    // too.
    switch (frame) {
        // The key is up again before the frame runs, so its final state alone would not show the
        // tap; the events have to be kept.
        case 1: in.SetKey(KeyCode::Escape, true); in.SetKey(KeyCode::Escape, false); break;
        case 2: in.SetMousePosition({100, 200}); in.SetMouseButton(0, true); break;
        case 3: in.SetMousePosition({130.5f, 190}); in.SetScroll(1.5f); break;
        case 4: in.TouchDown(1, {600, 300}); in.SetKey(KeyCode::W, true); break;
        case 5: in.SetFocus(false); in.SetPadAxis(PadAxis::LeftX, -0.25f); break;
        case 6: in.SetFocus(true); in.ToggleNetwork(); in.SetMouseButton(0, false); break;
        case 7: in.TouchMove(1, {610, 310}); in.SetMouseButton(1, true); in.SetMouseButton(1, false); break;
        case 9: in.TouchUp(1, {610, 310}); in.SetKey(KeyCode::W, false); in.SetKey(KeyCode::PadA, true); break;
        case 10: in.ToggleNetwork(); break;
        default: break;
    }
}

// Must reach at least 10, the last frame in which Play does something.
constexpr int kFrames = 12;

}  // namespace

TEST(FrameTape, PlaysBackWhatTheGameSawEachFrameWhateverTheLiveInputAndClock) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("frametape-" + std::to_string(static_cast<long>(getpid())) + ".rec"))
                                 .string();
    std::vector<std::string> recorded;
    {
        Engine engine;
        std::string focus;
        Input::State().onFocusChanged = [&](bool f) { focus += f ? "+" : "-"; };
        FrameTape tape;
        std::string error;
        RecordingHeader h;
        h.version = "test";
        h.start = "headless";
        ASSERT_TRUE(tape.StartRecording(path, h, error)) << error;
        engine.SetTape(&tape);
        for (int f = 1; f <= kFrames; ++f) {
            Play(Input::State(), f);
            // Frames 3, 6, 9 and 12 take 0.05 s and the others 1/60 s, so a playback with one
            // fixed step would not match.
            engine.Frame(f % 3 == 0 ? 0.05f : 1.0f / 60.0f);  // a window's uneven frames
            recorded.push_back(Seen(engine, focus));
        }
        engine.SetTape(nullptr);
        EXPECT_EQ(tape.Finish(), "");
    }
    const RecordingReadResult read = ReadRecordingFile(path);
    // Removed before the first assertion on its contents, because a failing ASSERT returns from
    // the test and would leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_TRUE(read.recording->complete);
    ASSERT_EQ(read.recording->frames.size(), static_cast<size_t>(kFrames));

    Engine engine;
    std::string focus;
    Input::State().onFocusChanged = [&](bool f) { focus += f ? "+" : "-"; };
    FrameTape tape;
    tape.StartPlaying(read.recording->frames);
    engine.SetTape(&tape);
    std::vector<std::string> played;
    // The tape decides when to stop, so comparing the lists also checks that it holds twelve
    // frames.
    for (int f = 1; !tape.Finished(); ++f) {
        // The live window goes on sending: none of it reaches the game.
        Input::State().SetKey(KeyCode::Escape, f % 2 == 0);
        Input::State().TouchDown(5, {1, 1});
        Input::State().ToggleNetwork();
        // Half a second equals neither recorded step, so the times agree only if they come from
        // the tape.
        engine.Frame(0.5f);
        played.push_back(Seen(engine, focus));
    }
    EXPECT_EQ(played, recorded);
    // The live loop sends no focus change, so the loss in frame 5 and the return in frame 6 both
    // come from the tape.
    EXPECT_EQ(focus, "-+");
}

TEST(FrameTape, AFileThatCannotBeWrittenIsSaidAtOnce) {
    FrameTape tape;
    std::string error;
    EXPECT_FALSE(tape.StartRecording("/nonexistent/dir/x.rec", RecordingHeader{}, error));
    EXPECT_EQ(error, "/nonexistent/dir/x.rec: cannot be written (No such file or directory)");
}
