#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonField.h"
#include "game/data/DataBase.h"
#include "game/data/MonsterUnlockng.h"

// The monster roster: which monster hunts and how far each one is unlocked.
// Every operation except MonsterIndex saves at once.
class MonsterData : public DataBase<MonsterData> {
public:
    std::int32_t SelectedMonster = 0;
    std::vector<MonsterUnlockng> AllMonsters = DefaultMonsters();

    void SaveSelectedMonsterIndex(std::int32_t index);
    void Unlock(std::int32_t i);
    // Owned: free, 100 %, claimed. Leaves IsUnlocked and the selection alone.
    void Claim(std::int32_t i);
    // The first entry not yet unlocked, or 5 (the roster size) when all are.
    std::int32_t MonsterIndex() const;

    // Pads a short roster with the missing entries as they start, and keeps the
    // selection within the roster.
    void Repair(std::vector<engine::JsonError>& problems);

    static std::vector<MonsterUnlockng> DefaultMonsters();

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"SelectedMonster", &MonsterData::SelectedMonster},
            engine::JsonField{"AllMonsters", &MonsterData::AllMonsters},
        };
    }
};
