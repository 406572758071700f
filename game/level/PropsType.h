#pragma once
#include <cstdint>

// The role of a prop object: a shape of the player, of an AI hider, or scenery.
enum class PropsType : std::int32_t { PlayerProps = 0, AIProps = 1, DummyProps = 2 };
