/*
 * Holds the rules of level progress over the list of modes. Lookups go from SelectedMode to a mode
 * and from its SelectedLevel to a level, and the methods that record a win or move on work through
 * those pointers. A win has to be recorded with ActiveLevelCompleted before SelectNextLevel runs,
 * because both act on the current selection. Repair brings loaded values into the ranges these
 * lookups index by.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <string>

#include "engine/core/ClampedInt.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/RatingPromptCalls.h"

namespace {
// Reads every value but Kitchen as "Lawn", so Repair calls it only with a mode it has already
// checked.
const char* ModeName(GameModes mode) {
    return mode == GameModes::Kitchen ? "Kitchen" : "Lawn";
}
std::string Num(std::int32_t v) {
    return std::to_string(v);
}
}  // namespace

// Seeds both modes, so a new object already has an active level: Kitchen, level 1.
GameData::GameData() {
    m_Modes.emplace_back(GameModes::Kitchen, true, ModesData::DefaultLevels());
    m_Modes.emplace_back(GameModes::Lawn, true, ModesData::DefaultLevels());
}

// The pointer goes into m_Modes and stops being valid once that vector is rebuilt or grows, as
// Repair does.
ModesData* GameData::GetMode(GameModes mode) {
    auto it = std::find_if(m_Modes.begin(), m_Modes.end(), [&](const ModesData& m) { return m.ModeType == mode; });
    return it == m_Modes.end() ? nullptr : &*it;
}

ModesData* GameData::ActiveMode() {
    return GetMode(SelectedMode);
}

LevelsData* GameData::ActiveLevel() {
    ModesData* mode = ActiveMode();
    // SelectedLevel counts from 1, so with ten levels 1..10 pass and map to indices 0..9. The
    // bound is the real list size, not MaxLevels, since that is what gets indexed.
    if (!mode || mode->SelectedLevel < 1 || mode->SelectedLevel > static_cast<std::int32_t>(mode->Levels.size()))
        return nullptr;
    return &mode->Levels[static_cast<std::size_t>(mode->SelectedLevel - 1)];
}

std::int32_t GameData::LevelID() {
    ModesData* mode = ActiveMode();
    LevelsData* level = ActiveLevel();
    if (!mode || !level) return 0;
    // With MaxTasks 1 and SelectedLevel 4 the result is 3; with MaxTasks 3 and SelectedTask 2 it
    // is 1, whatever the level number. A result of 0 can mean the first content or no active
    // level.
    return level->MaxTasks < 2 ? mode->SelectedLevel - 1 : level->SelectedTask - 1;
}

void GameData::ActiveLevelCompleted(bool& modeCompleted) {
    modeCompleted = false;
    std::int32_t rated = engine::AddClamped(engine::PlayerPrefs::GetInt("rateUs", 0), 1);
    engine::PlayerPrefs::SetInt("rateUs", rated);
    // The count is kept in the preferences, so the panel is asked for when it reaches 1 and not at
    // later wins.
    if (rated == 1) RatingPromptCalls::ShowFakeRatingPanel();

    ModesData* mode = ActiveMode();
    LevelsData* level = ActiveLevel();
    if (!mode || !level) {
        engine::Log::Error("GameData: no active level to complete");
        return;
    }
    if (level->MaxTasks > 1) {
        // Only ever raises the count, so replaying task 1 after task 3 leaves CompletedTasks at 3.
        if (level->CompletedTasks < level->SelectedTask) level->CompletedTasks = level->SelectedTask;
        if (level->SelectedTask < level->MaxTasks) return;  // the level is won with its last task
    }
    level->IsCompleted = true;
    if (mode->SelectedLevel < mode->MaxLevels) {
        // The 1-based number of this level is also the 0-based index of the next: winning level 3
        // unlocks Levels[3], which is level 4.
        auto next = static_cast<std::size_t>(mode->SelectedLevel);
        if (next < mode->Levels.size()) mode->Levels[next].IsUnlocked = true;
    } else {
        // Reached when the last level is won, and again on each replay of it, so modeCompleted
        // does not mean a first completion.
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
    // Tasks are used up before the level changes: with MaxTasks 3, task 1 goes to 2, then 3, and
    // the next call moves to another level.
    if (level->MaxTasks > 1) {
        if (level->SelectedTask < level->MaxTasks) {
            ++level->SelectedTask;
            return;
        }
        // Resets the level being left, so that it starts from its first task when it is selected
        // again.
        level->SelectedTask = 1;
    }
    if (mode->SelectedLevel < mode->MaxLevels)
        ++mode->SelectedLevel;
    else
        mode->SelectedLevel = 1;  // after the last level the mode starts again
}

// Each correction adds a path and a message to problems, so an empty list means nothing was
// changed. The order matters: the mode list is settled first, then each mode's level count, then
// its selection, then the tasks, as later steps use earlier results as their bounds.
void GameData::Repair(std::vector<engine::JsonError>& problems) {
    constexpr std::int32_t kLevels = ModesData::DefaultLevelCount;  // what the content has per mode
    if (Coins < 0) {
        problems.push_back({"Coins", Num(Coins) + " is below 0; set to 0"});
        Coins = 0;
    }
    if (!(EnvUnlockPercentage >= 0.0f && EnvUnlockPercentage <= 100.0f)) {
        const float fixed = std::clamp(EnvUnlockPercentage, 0.0f, 100.0f);
        problems.push_back({"EnvUnlockPercentage", std::to_string(EnvUnlockPercentage) + " is outside 0..100; set to " +
                                                       std::to_string(fixed)});
        EnvUnlockPercentage = fixed;
    }
    if (SelectedMode != GameModes::Kitchen && SelectedMode != GameModes::Lawn) {
        problems.push_back({"SelectedMode", Num(static_cast<std::int32_t>(SelectedMode)) +
                                                " is not a mode; Kitchen (0) is selected instead"});
        SelectedMode = GameModes::Kitchen;
    }
    // One entry per mode: the first one counts, as GetMode reads it; the rest are dropped.
    std::vector<ModesData> kept;
    for (std::size_t i = 0; i < m_Modes.size(); ++i) {
        const GameModes type = m_Modes[i].ModeType;
        const bool known = type == GameModes::Kitchen || type == GameModes::Lawn;
        const bool repeated =
            std::any_of(kept.begin(), kept.end(), [&](const ModesData& m) { return m.ModeType == type; });
        // For stored entries Kitchen, Lawn, Kitchen the first two are kept and the third is
        // reported and dropped. The index in the message is the position in the loaded list, not
        // in the repaired one.
        if (known && !repeated) {
            kept.push_back(std::move(m_Modes[i]));
            continue;
        }
        problems.push_back({"m_Modes[" + std::to_string(i) + "]",
                            known ? std::string("repeats mode ") + ModeName(type) + "; dropped"
                                  : Num(static_cast<std::int32_t>(type)) + " is not a mode; dropped"});
    }
    m_Modes = std::move(kept);
    // Has to follow the assignment to m_Modes, since GetMode searches that list. An added mode
    // goes to the end, so the entries are not necessarily in enum order.
    for (GameModes mode : {GameModes::Kitchen, GameModes::Lawn}) {
        if (GetMode(mode)) continue;
        problems.push_back({"m_Modes", std::string("no entry for mode ") + ModeName(mode) + " (" +
                                           Num(static_cast<std::int32_t>(mode)) + "); added one at level 1"});
        m_Modes.emplace_back(mode, true, ModesData::DefaultLevels());
    }
    for (std::size_t i = 0; i < m_Modes.size(); ++i) {
        ModesData& m = m_Modes[i];
        const std::string path = "m_Modes[" + std::to_string(i) + "]";
        // The upper limit comes before the comparison with the list. A mode stored with MaxLevels
        // 12 and 12 levels ends at 10 and 10, and the later count check then finds nothing to
        // change.
        if (m.MaxLevels > kLevels) {
            problems.push_back({path + ".MaxLevels", Num(m.MaxLevels) + " is more than the " + Num(kLevels) +
                                                         " levels a mode has; set to " + Num(kLevels)});
            m.MaxLevels = kLevels;
        }
        if (m.Levels.size() > static_cast<std::size_t>(kLevels)) {
            problems.push_back({path + ".Levels", "holds " + std::to_string(m.Levels.size()) +
                                                      " levels, more than the " + Num(kLevels) +
                                                      " a mode has; the rest were dropped"});
            m.Levels.resize(static_cast<std::size_t>(kLevels));
        }
        auto count = static_cast<std::int32_t>(m.Levels.size());
        if (m.MaxLevels < 1) {
            // An unusable MaxLevels is taken from the list, so seven stored levels give 7. An
            // empty list gives 10, and the block below then adds all ten.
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
                // With four stored levels, the fourth completed, and MaxLevels 6, level 5 is added
                // unlocked. Level 6 stays locked because the new level 5 is not completed.
                bool earned = n == 0 || m.Levels[static_cast<std::size_t>(n - 1)].IsCompleted;
                m.Levels.emplace_back(earned, 1);
            }
        } else if (count > m.MaxLevels) {
            problems.push_back({path + ".Levels", "holds " + Num(count) + " levels but MaxLevels is " +
                                                      Num(m.MaxLevels) + "; the rest were dropped"});
            m.Levels.resize(static_cast<std::size_t>(m.MaxLevels));
        }
        if (m.SelectedLevel < 1 || m.SelectedLevel > m.MaxLevels) {
            // MaxLevels is at least 1 by now, which std::clamp needs: its lower bound must not
            // exceed the upper one.
            std::int32_t fixed = std::clamp(m.SelectedLevel, 1, m.MaxLevels);
            problems.push_back({path + ".SelectedLevel", Num(m.SelectedLevel) + " is outside 1.." + Num(m.MaxLevels) +
                                                             "; set to " + Num(fixed)});
            m.SelectedLevel = fixed;
        }
        for (std::size_t j = 0; j < m.Levels.size(); ++j) {
            LevelsData& l = m.Levels[j];
            const std::string lpath = path + ".Levels[" + std::to_string(j) + "]";
            // A task picks level content too, so a level has no more tasks than a mode has levels.
            if (l.MaxTasks < 1 || l.MaxTasks > kLevels) {
                std::int32_t fixed = std::clamp(l.MaxTasks, 1, kLevels);
                problems.push_back({lpath + ".MaxTasks",
                                    Num(l.MaxTasks) + " is outside 1.." + Num(kLevels) + "; set to " + Num(fixed)});
                l.MaxTasks = fixed;
            }
            if (l.SelectedTask < 1 || l.SelectedTask > l.MaxTasks) {
                std::int32_t fixed = std::clamp(l.SelectedTask, 1, l.MaxTasks);
                problems.push_back({lpath + ".SelectedTask", Num(l.SelectedTask) + " is outside 1.." + Num(l.MaxTasks) +
                                                                 "; set to " + Num(fixed)});
                l.SelectedTask = fixed;
            }
            // Starts at 0, unlike SelectedTask, because it is a count and a level may have no task
            // won yet.
            if (l.CompletedTasks < 0 || l.CompletedTasks > l.MaxTasks) {
                std::int32_t fixed = std::clamp(l.CompletedTasks, 0, l.MaxTasks);
                problems.push_back({lpath + ".CompletedTasks", Num(l.CompletedTasks) + " is outside 0.." +
                                                                   Num(l.MaxTasks) + "; set to " + Num(fixed)});
                l.CompletedTasks = fixed;
            }
        }
    }
}
