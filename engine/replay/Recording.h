#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

// One frame of a recorded run: its real delta time and the input fed before it, in order.
struct RecordedFrame {
    float dt = 0.0f;
    std::vector<InputEvent> events;

    bool operator==(const RecordedFrame&) const = default;
};

// What a run starts from. `settings` and `prefs` are the app's: the options that shape the game
// and the preference store's contents, each a JSON object.
struct RecordingHeader {
    std::string version;        // the build that recorded
    std::uint64_t seed = 0;
    std::string start;          // "headless" or "window": how the first scene was loaded
    nlohmann::json settings = nlohmann::json::object();
    nlohmann::json prefs = nlohmann::json::object();
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    // False when the file stops before its end line (the recording game was killed or crashed):
    // its whole frames still play.
    bool complete = false;
};

// The file: a first line "blendin-recording <format>", the header as one JSON object line, one line
// per frame ("<dt>" then the events, space separated), and "end <frames>".
//   K<key>+ K<key>-   key down, up (KeyCode number)     B<button>+ B<button>-   mouse button
//   M<x>,<y>          mouse position                    D/V/U<finger>,<x>,<y>   touch down, move, up
//   S<dy>             scroll                            A<axis>,<value>         pad stick
//   F+ F-             window focus gained, lost         N                       network toggled
// Numbers are the shortest text that reads back to the same 32-bit float.
namespace RecordingFormat {
inline constexpr int kVersion = 1;
inline constexpr const char* kMagic = "blendin-recording";
// Bounds on what a reader takes: far above any real run, far below what would exhaust memory.
inline constexpr std::size_t kMaxFileBytes = 512u << 20;
inline constexpr std::size_t kMaxHeaderBytes = 17u << 20;
inline constexpr std::size_t kMaxFrames = 20'000'000;
inline constexpr std::size_t kMaxEventsPerFrame = 4096;
inline constexpr int kMaxJsonDepth = 32;
inline constexpr int kMaxFinger = 63;
inline constexpr float kMaxDelta = 60.0f;         // seconds in one frame
inline constexpr float kMaxCoordinate = 1.0e6f;   // positions and scroll

std::string FrameLine(const RecordedFrame& frame);
std::string HeaderLines(const RecordingHeader& header);
}  // namespace RecordingFormat

}  // namespace engine
