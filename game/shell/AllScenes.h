#pragma once
#include <cstdint>
#include <string_view>

// The game's scenes in build order; each value's name is its scene's name. The turn-over scenes
// come after the first four, whose numbers are stored and must not move.
enum class AllScenes : std::int32_t { Splash = 0, MainMenu = 1, Kitchen = 2, Lawn = 3, KitchenTurnOver = 4, LawnTurnOver = 5 };

inline constexpr int AllScenesCount = 6;

// "Kitchen" for AllScenes::Kitchen; empty for a value outside the enumeration.
std::string_view ToString(AllScenes scene);
