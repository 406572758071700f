/*
 * Stores one level's lock, completion and task progress, and answers small questions about it
 * without changing it. Fields pairs each member with its JSON key.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "engine/json/JsonField.h"

// One level of a mode, with its tasks (a level with MaxTasks 1 has none).
class LevelsData {
public:
    bool IsUnlocked = false;
    bool IsCompleted = false;
    // Counts from 1, up to MaxTasks.
    std::int32_t SelectedTask = 1;
    std::int32_t CompletedTasks = 0;
    std::int32_t MaxTasks = 1;

    LevelsData() = default;
    LevelsData(bool unlocked, std::int32_t maxTasks);

    bool ContainsTask() const { return MaxTasks > 1; }
    bool MoreTasksAvailable() const { return SelectedTask < MaxTasks; }
    // Changes nothing: tells whether winning the selected task would raise CompletedTasks. With 2
    // completed, task 3 gives true and task 2 false.
    bool IncreaseCompletedTask() const { return CompletedTasks < SelectedTask; }

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"IsUnlocked", &LevelsData::IsUnlocked},
            engine::JsonField{"IsCompleted", &LevelsData::IsCompleted},
            engine::JsonField{"SelectedTask", &LevelsData::SelectedTask},
            engine::JsonField{"CompletedTasks", &LevelsData::CompletedTasks},
            engine::JsonField{"MaxTasks", &LevelsData::MaxTasks},
        };
    }
};
