#include "game/level/LevelBase.h"

#include "game/level/UIManager.h"

void LevelBase::LevelCompleted(bool WinStatus) {
    if (UIManager* ui = UIManager::Instance()) ui->LevelEndPopup(WinStatus);
}
