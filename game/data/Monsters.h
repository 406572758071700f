#pragma once
#include <cstdint>

// The value is the roster index.
enum class Monsters : std::int32_t {
    Huggy = 0,
    Shadow = 1,
    Frankenstein = 2,
    Mario = 3,
    Zombie = 4,
};

inline constexpr std::int32_t MonsterCount = 5;

// The enumerator's name ("Huggy"), or "" for a value outside the enumeration.
const char* ToString(Monsters monster);
