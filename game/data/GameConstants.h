#pragma once
#include <cstdint>
#include <string>

class GameConstants {
public:
    // How many characters the roster's selected list holds.
    static constexpr std::int32_t Char_MaxSelectedCount = 1;
    // "Lvl " and the active mode's selected level, for analytics.
    static std::string levelID();
};
