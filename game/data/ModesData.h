/*
 * Groups a mode's levels with the selection among them, and lists the members to be stored as
 * JSON. SelectedLevel and MaxLevels describe the Levels vector but are stored separately, so code
 * that changes the list has to keep them in step.
 */
#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "game/data/GameModes.h"
#include "game/data/LevelsData.h"

// One mode's progress: its levels and which one is played next.
class ModesData {
public:
    static constexpr std::int32_t DefaultLevelCount = 10;

    GameModes ModeType = GameModes::Kitchen;
    bool IsUnlocked = true;
    bool IsCompleted = false;
    // Counts from 1, so the selected level is Levels[SelectedLevel - 1].
    std::int32_t SelectedLevel = 1;
    std::int32_t MaxLevels = DefaultLevelCount;
    std::vector<LevelsData> Levels = DefaultLevels();

    ModesData() = default;
    ModesData(GameModes mode, bool unlocked, std::vector<LevelsData> levels);

    // Compares with MaxLevels, not the list size: 9 of 10 gives true, 10 of 10 false.
    bool MoreLevelsAvailable() const { return SelectedLevel < MaxLevels; }

    // Ten single-task levels of which only the first is unlocked.
    static std::vector<LevelsData> DefaultLevels();

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"ModeType", &ModesData::ModeType},
            engine::JsonField{"IsUnlocked", &ModesData::IsUnlocked},
            engine::JsonField{"IsCompleted", &ModesData::IsCompleted},
            engine::JsonField{"SelectedLevel", &ModesData::SelectedLevel},
            engine::JsonField{"MaxLevels", &ModesData::MaxLevels},
            engine::JsonField{"Levels", &ModesData::Levels},
        };
    }
};
