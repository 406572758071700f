/*
 * Gives each key a text name and finds the key again from it; KeyFromName searches by calling
 * KeyName, so the two cannot drift apart.
 */
#include "engine/input/KeyNames.h"

#include <array>

namespace engine {

namespace {

// In the enum's order from Space to RightControl, because the key's distance from Space is the
// index; a key added there needs its name at the same place.
constexpr std::array<const char*, 13> kNamed = {"Space", "Enter", "Esc", "Backspace", "Tab", "Up", "Down", "Left",
                                                "Right", "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl"};
constexpr std::array<const char*, 12> kPad = {"Pad A",  "Pad B",    "Pad X",    "Pad Y",     "Pad Back",  "Pad Start",
                                              "Pad Up", "Pad Down", "Pad Left", "Pad Right", "Pad LB",    "Pad RB"};

int Code(KeyCode k) {
    return static_cast<int>(k);
}

}  // namespace

std::string KeyName(KeyCode key) {
    const int k = Code(key);
    if (k >= Code(KeyCode::A) && k <= Code(KeyCode::Z)) return std::string(1, static_cast<char>('A' + (k - Code(KeyCode::A))));
    if (k >= Code(KeyCode::Alpha0) && k <= Code(KeyCode::Alpha9))
        return std::string(1, static_cast<char>('0' + (k - Code(KeyCode::Alpha0))));
    if (k >= Code(KeyCode::Space) && k <= Code(KeyCode::RightControl)) return kNamed[static_cast<size_t>(k - Code(KeyCode::Space))];
    // F5 is four past F1, so adding 1 gives "F5".
    if (k >= Code(KeyCode::F1) && k <= Code(KeyCode::F12)) return "F" + std::to_string(k - Code(KeyCode::F1) + 1);
    if (k >= Code(KeyCode::PadA) && k <= Code(KeyCode::PadRightShoulder)) return kPad[static_cast<size_t>(k - Code(KeyCode::PadA))];
    return "None";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // Starts at 1 to pass over None; the match is exact, case and spaces included.
    for (int k = 1; k < Code(KeyCode::Count); ++k)
        if (KeyName(static_cast<KeyCode>(k)) == name) return static_cast<KeyCode>(k);
    return std::nullopt;
}

}  // namespace engine
