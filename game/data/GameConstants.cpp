/*
 * Builds a level label from GameData's active mode, falling back to 1.
 */
#include "game/data/GameConstants.h"

#include "game/data/GameData.h"

std::string GameConstants::levelID() {
    ModesData* mode = GameData::Instance().ActiveMode();
    return "Lvl " + std::to_string(mode ? mode->SelectedLevel : 1);
}
