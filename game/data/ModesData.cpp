/*
 * Builds a mode and its starting levels.
 */
#include "game/data/ModesData.h"

// MaxLevels reads the size before Levels takes the vector over; the members' declaration order
// guarantees this.
ModesData::ModesData(GameModes mode, bool unlocked, std::vector<LevelsData> levels)
    : ModeType(mode),
      IsUnlocked(unlocked),
      SelectedLevel(1),
      MaxLevels(static_cast<std::int32_t>(levels.size())),
      Levels(std::move(levels)) {}

std::vector<LevelsData> ModesData::DefaultLevels() {
    std::vector<LevelsData> levels;
    levels.reserve(DefaultLevelCount);
    for (std::int32_t i = 0; i < DefaultLevelCount; ++i) levels.emplace_back(i == 0, 1);
    return levels;
}
