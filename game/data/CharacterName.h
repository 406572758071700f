#pragma once
#include <cstdint>

// The value is the roster index.
enum class CharacterName : std::int32_t {
    Cashier = 0,
    Women1 = 1,
    PoliceMan = 2,
    Women2 = 3,
    Boss = 4,
    Women3 = 5,
    Captain = 6,
    DJ = 7,
    Women4 = 8,
    Sailor = 9,
    Women5 = 10,
    Worker = 11,
};

inline constexpr std::int32_t CharacterCount = 12;

// The enumerator's name ("PoliceMan"), or "" for a value outside the enumeration.
const char* ToString(CharacterName name);
