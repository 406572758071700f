#pragma once
#include <random>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"

namespace bot {

// The bot's way through the screens outside a level: the splash with its policy panel, the main
// menu and the selection screens.
class MenuPlayer {
public:
    // Acts on a menu screen if one is shown; false when none is (a level is on screen).
    bool Act(BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt);
    void SceneChanged() {}
};

}  // namespace bot
