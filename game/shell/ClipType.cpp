/*
 * Turns clip types into names and back through one table indexed by the enum's value, so its
 * entries must stand in the enumeration's order.
 */
#include "game/shell/ClipType.h"

#include <array>

// A name left off the end still compiles and reads as empty.
static constexpr std::array<std::string_view, ClipTypeCount> kNames = {
    "MenuMusic",  "GamePlayMusic", "UIClick",       "AIPlayerFound", "HunterEat",    "LevelComplete",
    "LevelFail",  "HuntBegin",     "SwitchToProps", "Scream",        "TimerWarning", "HunterStretch",
    "HunterRoar", "DoorOpen",      "ObjectGrab",    "HuntryLaugh",   "GrabAndThrow", "CoinsCollect", "MonsterSteps",
};

std::string_view ClipTypeName(ClipType type) {
    const auto i = static_cast<std::int32_t>(type);
    return i >= 0 && i < ClipTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

// `out` keeps its old value when nothing matches.
bool ClipTypeFromName(std::string_view name, ClipType& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<ClipType>(i);
            return true;
        }
    return false;
}
