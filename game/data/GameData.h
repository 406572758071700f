#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonField.h"
#include "game/data/DataBase.h"
#include "game/data/GameModes.h"
#include "game/data/ModesData.h"

// The player's progression: coins, the environment reward, and per mode its levels.
class GameData : public DataBase<GameData> {
public:
    std::int32_t Coins = 0;
    float EnvUnlockPercentage = 0.0f;
    bool IsEnvironmetClaimed = false;
    GameModes SelectedMode = GameModes::Kitchen;
    std::vector<ModesData> m_Modes;

    GameData();

    // The first entry of m_Modes for the mode, or nullptr.
    ModesData* GetMode(GameModes mode);
    ModesData* ActiveMode();
    // The active mode's level at SelectedLevel - 1, or nullptr.
    LevelsData* ActiveLevel();
    // 0-based index of the level content to play: the level, or the task for levels with tasks.
    std::int32_t LevelID();

    // Records that the active level (or task) was won. Does not save.
    void ActiveLevelCompleted(bool& modeCompleted);
    // Moves the selection to the next task or level, whether unlocked or not. Does not save.
    void SelectNextLevel();

    // Makes a loaded document safe to index: both modes present, level lists as long
    // as MaxLevels, selections in range.
    void Repair(std::vector<engine::JsonError>& problems);

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"Coins", &GameData::Coins},
            engine::JsonField{"EnvUnlockPercentage", &GameData::EnvUnlockPercentage},
            engine::JsonField{"IsEnvironmetClaimed", &GameData::IsEnvironmetClaimed},
            engine::JsonField{"SelectedMode", &GameData::SelectedMode},
            engine::JsonField{"m_Modes", &GameData::m_Modes},
        };
    }
};
