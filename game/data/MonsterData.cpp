/*
 * Keeps the roster as a list indexed by monster, so an entry's position is its identity. Changes
 * go through the in-memory list and then to Save, while Repair pads, trims and clamps loaded data
 * without saving it.
 */
#include "game/data/MonsterData.h"

#include <algorithm>
#include <string>

#include "game/data/Monsters.h"

std::vector<MonsterUnlockng> MonsterData::DefaultMonsters() {
    std::vector<MonsterUnlockng> all(MonsterCount, MonsterUnlockng(false, false, 0.0f, false));
    // The first monster starts owned, which matches the default selection of 0.
    all[0] = MonsterUnlockng(true, true, 100.0f, true);
    return all;
}

void MonsterData::SaveSelectedMonsterIndex(std::int32_t index) {
    SelectedMonster = index;
    Save();
}

// An index outside the roster changes no entry, but the save still happens.
void MonsterData::Unlock(std::int32_t i) {
    if (i >= 0 && i < static_cast<std::int32_t>(AllMonsters.size()))
        AllMonsters[static_cast<std::size_t>(i)].IsUnlocked = true;
    Save();
}

void MonsterData::Claim(std::int32_t i) {
    if (i >= 0 && i < static_cast<std::int32_t>(AllMonsters.size())) {
        MonsterUnlockng& m = AllMonsters[static_cast<std::size_t>(i)];
        m.IsFree = true;
        m.UnlockingPercentage = 100.0f;
        m.IsClaimed = true;
    }
    Save();
}

// With entries 0 and 1 unlocked and 2 locked the result is 2, even if 3 is unlocked. MonsterCount
// is no valid index, so callers must check for it before indexing the roster; Unlock and Claim
// skip it themselves.
std::int32_t MonsterData::MonsterIndex() const {
    for (std::size_t i = 0; i < AllMonsters.size(); ++i)
        if (!AllMonsters[i].IsUnlocked) return static_cast<std::int32_t>(i);
    return MonsterCount;
}

void MonsterData::Repair(std::vector<engine::JsonError>& problems) {
    auto count = static_cast<std::int32_t>(AllMonsters.size());
    if (count < MonsterCount) {
        problems.push_back({"AllMonsters", "holds " + std::to_string(count) + " entries, " +
                                               std::to_string(MonsterCount) +
                                               " needed; the missing ones were added as they start"});
        auto defaults = DefaultMonsters();
        // Skips the defaults for entries already stored: with three stored, defaults 3 and 4 are
        // appended, so each keeps the index of its monster.
        AllMonsters.insert(AllMonsters.end(), defaults.begin() + count, defaults.end());
    } else if (count > MonsterCount) {
        problems.push_back({"AllMonsters", "holds " + std::to_string(count) + " entries, more than the " +
                                               std::to_string(MonsterCount) + " monsters; the rest were dropped"});
        AllMonsters.resize(MonsterCount);
    }
    for (std::size_t i = 0; i < AllMonsters.size(); ++i) {
        float& p = AllMonsters[i].UnlockingPercentage;
        if (p >= 0.0f && p <= 100.0f) continue;
        const float fixed = std::clamp(p, 0.0f, 100.0f);
        problems.push_back({"AllMonsters[" + std::to_string(i) + "].UnlockingPercentage",
                            std::to_string(p) + " is outside 0..100; set to " + std::to_string(fixed)});
        p = fixed;
    }
    // The roster holds exactly MonsterCount entries at this point, so this range also makes the
    // selection a valid index.
    if (SelectedMonster < 0 || SelectedMonster >= MonsterCount) {
        problems.push_back({"SelectedMonster", std::to_string(SelectedMonster) + " is not a monster (0.." +
                                                   std::to_string(MonsterCount - 1) + "); Huggy (0) is selected"});
        SelectedMonster = 0;
    }
}
