/*
 * Hands the level's result to the current interface's end popup, if there is one.
 */
#include "game/level/LevelBase.h"

#include "game/level/LevelInterface.h"

void LevelBase::LevelCompleted(bool WinStatus) {
    if (LevelInterface* ui = LevelInterface::Current()) ui->LevelEndPopup(WinStatus);
}
