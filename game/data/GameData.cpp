#include "game/data/GameData.h"

#include <algorithm>
#include <string>

#include "engine/store/PlayerPrefs.h"
#include "game/data/RatingPromptCalls.h"

namespace {
const char* ModeName(GameModes mode) {
    return mode == GameModes::Kitchen ? "Kitchen" : "Lawn";
}
std::string Num(std::int32_t v) {
    return std::to_string(v);
}
}  // namespace

GameData::GameData() {
    m_Modes.emplace_back(GameModes::Kitchen, true, ModesData::DefaultLevels());
    m_Modes.emplace_back(GameModes::Lawn, true, ModesData::DefaultLevels());
}

ModesData* GameData::GetMode(GameModes mode) {
    auto it = std::find_if(m_Modes.begin(), m_Modes.end(), [&](const ModesData& m) { return m.ModeType == mode; });
    return it == m_Modes.end() ? nullptr : &*it;
}

ModesData* GameData::ActiveMode() {
    return GetMode(SelectedMode);
}

LevelsData* GameData::ActiveLevel() {
    ModesData* mode = ActiveMode();
    if (!mode || mode->SelectedLevel < 1 || mode->SelectedLevel > static_cast<std::int32_t>(mode->Levels.size()))
        return nullptr;
    return &mode->Levels[static_cast<std::size_t>(mode->SelectedLevel - 1)];
}

std::int32_t GameData::LevelID() {
    ModesData* mode = ActiveMode();
    LevelsData* level = ActiveLevel();
    if (!mode || !level) return 0;
    return level->MaxTasks < 2 ? mode->SelectedLevel - 1 : level->SelectedTask - 1;
}

void GameData::ActiveLevelCompleted(bool& modeCompleted) {
    modeCompleted = false;
    std::int32_t rated = engine::PlayerPrefs::GetInt("rateUs", 0) + 1;
    engine::PlayerPrefs::SetInt("rateUs", rated);
    if (rated == 1) RatingPromptCalls::ShowFakeRatingPanel();

    ModesData* mode = ActiveMode();
    LevelsData* level = ActiveLevel();
    if (!mode || !level) {
        engine::Log::Error("GameData: no active level to complete");
        return;
    }
    if (level->MaxTasks > 1) {
        if (level->CompletedTasks < level->SelectedTask) level->CompletedTasks = level->SelectedTask;
        if (level->SelectedTask < level->MaxTasks) return;  // the level is won with its last task
    }
    level->IsCompleted = true;
    if (mode->SelectedLevel < mode->MaxLevels) {
        auto next = static_cast<std::size_t>(mode->SelectedLevel);
        if (next < mode->Levels.size()) mode->Levels[next].IsUnlocked = true;
    } else {
        modeCompleted = true;
        mode->IsCompleted = true;
    }
}

void GameData::SelectNextLevel() {
    ModesData* mode = ActiveMode();
    LevelsData* level = ActiveLevel();
    if (!mode || !level) {
        engine::Log::Error("GameData: no active level to advance from");
        return;
    }
    if (level->MaxTasks > 1) {
        if (level->SelectedTask < level->MaxTasks) {
            ++level->SelectedTask;
            return;
        }
        level->SelectedTask = 1;
    }
    if (mode->SelectedLevel < mode->MaxLevels)
        ++mode->SelectedLevel;
    else
        mode->SelectedLevel = 1;  // after the last level the mode starts again
}

void GameData::Repair(std::vector<engine::JsonError>& problems) {
    if (SelectedMode != GameModes::Kitchen && SelectedMode != GameModes::Lawn) {
        problems.push_back({"SelectedMode", Num(static_cast<std::int32_t>(SelectedMode)) +
                                                " is not a mode; Kitchen (0) is selected instead"});
        SelectedMode = GameModes::Kitchen;
    }
    for (GameModes mode : {GameModes::Kitchen, GameModes::Lawn}) {
        if (GetMode(mode)) continue;
        problems.push_back({"m_Modes", std::string("no entry for mode ") + ModeName(mode) + " (" +
                                           Num(static_cast<std::int32_t>(mode)) + "); added one at level 1"});
        m_Modes.emplace_back(mode, true, ModesData::DefaultLevels());
    }
    for (std::size_t i = 0; i < m_Modes.size(); ++i) {
        ModesData& m = m_Modes[i];
        const std::string path = "m_Modes[" + std::to_string(i) + "]";
        auto count = static_cast<std::int32_t>(m.Levels.size());
        if (m.MaxLevels < 1) {
            std::int32_t fixed = count > 0 ? count : ModesData::DefaultLevelCount;
            problems.push_back({path + ".MaxLevels", Num(m.MaxLevels) + " is below 1; set to " + Num(fixed)});
            m.MaxLevels = fixed;
        }
        if (count < m.MaxLevels) {
            problems.push_back({path + ".Levels", "holds " + Num(count) + " levels but MaxLevels is " +
                                                      Num(m.MaxLevels) + "; added " + Num(m.MaxLevels - count) +
                                                      " levels"});
            // New levels are locked, except one the player had already earned: the first
            // level, or the one after a completed level.
            for (std::int32_t n = count; n < m.MaxLevels; ++n) {
                bool earned = n == 0 || m.Levels[static_cast<std::size_t>(n - 1)].IsCompleted;
                m.Levels.emplace_back(earned, 1);
            }
        }
        if (m.SelectedLevel < 1 || m.SelectedLevel > m.MaxLevels) {
            std::int32_t fixed = std::clamp(m.SelectedLevel, 1, m.MaxLevels);
            problems.push_back({path + ".SelectedLevel", Num(m.SelectedLevel) + " is outside 1.." + Num(m.MaxLevels) +
                                                             "; set to " + Num(fixed)});
            m.SelectedLevel = fixed;
        }
        for (std::size_t j = 0; j < m.Levels.size(); ++j) {
            LevelsData& l = m.Levels[j];
            const std::string lpath = path + ".Levels[" + std::to_string(j) + "]";
            if (l.MaxTasks < 1) {
                problems.push_back({lpath + ".MaxTasks", Num(l.MaxTasks) + " is below 1; set to 1"});
                l.MaxTasks = 1;
            }
            if (l.SelectedTask < 1 || l.SelectedTask > l.MaxTasks) {
                std::int32_t fixed = std::clamp(l.SelectedTask, 1, l.MaxTasks);
                problems.push_back({lpath + ".SelectedTask", Num(l.SelectedTask) + " is outside 1.." + Num(l.MaxTasks) +
                                                                 "; set to " + Num(fixed)});
                l.SelectedTask = fixed;
            }
        }
    }
}
