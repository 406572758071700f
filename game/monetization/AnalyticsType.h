#pragma once
#include <cstdint>
#include <string_view>

// The two kinds of custom analytics event.
enum class AnalyticsType : std::int32_t { Extras = 0, GameData = 1 };

// "Extras" or "GameData"; empty for a value outside the enumeration.
std::string_view ToString(AnalyticsType type);
