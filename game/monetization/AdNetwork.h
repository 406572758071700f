#pragma once
#include <cstdint>
#include <string_view>

// The ad networks the game knows. No adapter serves ironSource.
enum class AdNetwork : std::int32_t { Admob = 0, Applovin = 1, ironSource = 2 };

// "Admob", "Applovin", "ironSource"; empty for a value outside the enumeration.
std::string_view ToString(AdNetwork network);
