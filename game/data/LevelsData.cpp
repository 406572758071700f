/*
 * Sets the lock and task count; other fields keep their defaults.
 */
#include "game/data/LevelsData.h"

LevelsData::LevelsData(bool unlocked, std::int32_t maxTasks) : IsUnlocked(unlocked), MaxTasks(maxTasks) {}
