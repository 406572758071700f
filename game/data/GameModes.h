#pragma once
#include <cstdint>

// The two environments; each is also a scene.
enum class GameModes : std::int32_t { Kitchen = 0, Lawn = 1 };
