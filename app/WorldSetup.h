#pragma once
#include "app/CommandLine.h"

namespace engine {
class Engine;
}

// The game's scenes in build order.
inline constexpr const char* kBuildList[] = {"Splash", "MainMenu", "Kitchen", "Lawn", "KitchenTurnOver", "LawnTurnOver"};

// Plugs the engine's systems and the game's content into a fresh engine: physics, navigation, the
// UI, audio, the component types and the content loader.
void SetUpWorld(engine::Engine& engine, const Options& options);
