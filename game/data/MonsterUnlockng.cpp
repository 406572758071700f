/*
 * Sets all four unlock fields from the arguments, without checking the percentage.
 */
#include "game/data/MonsterUnlockng.h"

MonsterUnlockng::MonsterUnlockng(bool isFree, bool isUnlocked, float unlockingPercentage, bool isClaimed)
    : IsFree(isFree), IsUnlocked(isUnlocked), UnlockingPercentage(unlockingPercentage), IsClaimed(isClaimed) {}
