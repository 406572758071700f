#include "bot/MenuPlayer.h"

namespace bot {

bool MenuPlayer::Act(BotEyes&, BotHands&, std::mt19937_64&, float) { return false; }

}  // namespace bot
