#pragma once
#include <cstdint>
#include <string_view>

// Every sound of the game, as the clip table keys it.
enum class ClipType : std::int32_t {
    MenuMusic = 0,
    GamePlayMusic = 1,
    UIClick = 2,
    AIPlayerFound = 3,
    HunterEat = 4,
    LevelComplete = 5,
    LevelFail = 6,
    HuntBegin = 7,
    SwitchToProps = 8,
    Scream = 9,
    TimerWarning = 10,
    HunterStretch = 11,
    HunterRoar = 12,
    DoorOpen = 13,
    ObjectGrab = 14,
    HuntryLaugh = 15,
    GrabAndThrow = 16,
    CoinsCollect = 17,
    MonsterSteps = 18,
};

inline constexpr int ClipTypeCount = 19;

// The value's name ("UIClick"), or empty for a number outside the enumeration.
std::string_view ClipTypeName(ClipType type);
// false when `name` is no value's name (case counts).
bool ClipTypeFromName(std::string_view name, ClipType& out);
