/*
 * Starts both ad counters at adCount, so no ad counts as watched.
 */
#include "game/data/CharacterUnlockng.h"

CharacterUnlockng::CharacterUnlockng(bool unlocked, bool unlockOnAd, std::int32_t adCount)
    : Unlocked(unlocked), UnlockOnAd(unlockOnAd), LeftAdCount(adCount), MaxAdCount(adCount) {}
