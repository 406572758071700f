/*
 * Keeps the unlock state of each character and the list of those that play, edited in memory.
 * Repair brings a loaded record within bounds: first the roster's length, then each entry's ad
 * counters, then the selection, with a problem added for each fix. DataBase runs it while loading,
 * and those problems make it set the original aside and save the repaired record once that copy
 * succeeded.
 */
#include "game/data/CharactersData.h"

#include <algorithm>
#include <utility>

#include "engine/core/ClampedInt.h"
#include "game/data/CharacterName.h"
#include "game/data/GameConstants.h"

// One entry per CharacterName value, in the same order: index 7 (DJ) starts locked behind 2 ads.
// Repair fills a short roster from the tail of this list, so its length has to match
// CharacterCount.
std::vector<CharacterUnlockng> CharactersData::DefaultCharacters() {
    return {
        {true, false, 0},  {true, false, 0}, {false, false, 0}, {false, true, 1}, {false, false, 0}, {false, true, 1},
        {false, false, 0}, {false, true, 2}, {false, false, 0}, {false, true, 2}, {false, false, 0}, {false, true, 2},
    };
}

std::string CharactersData::GetRewardStatus(std::int32_t i) const {
    if (i < 0 || i >= static_cast<std::int32_t>(AllCharacter.size())) return "0/0";
    const CharacterUnlockng& c = AllCharacter[static_cast<std::size_t>(i)];
    // Watched is needed minus left: MaxAdCount 2 with LeftAdCount 1 gives "1/2".
    return std::to_string(engine::SubClamped(c.MaxAdCount, c.LeftAdCount)) + "/" + std::to_string(c.MaxAdCount);
}

void CharactersData::Unlock(std::int32_t i) {
    if (i >= 0 && i < static_cast<std::int32_t>(AllCharacter.size()))
        AllCharacter[static_cast<std::size_t>(i)].Unlocked = true;
}

bool CharactersData::Contains(std::int32_t value) const {
    return std::find(SelectedCharacters.begin(), SelectedCharacters.end(), value) != SelectedCharacters.end();
}

void CharactersData::AddAtFirst(std::int32_t element) {
    SelectedCharacters.insert(SelectedCharacters.begin(), element);
}

void CharactersData::Insert(std::int32_t element) {
    // An empty list has no last entry to give up, so it grows to one. Otherwise inserting 7 into
    // [3, 5] gives [7, 3].
    if (SelectedCharacters.empty()) {
        SelectedCharacters.push_back(element);
        return;
    }
    SelectedCharacters.insert(SelectedCharacters.begin(), element);
    SelectedCharacters.pop_back();
}

void CharactersData::SwapSelectedAtFirst() {
    if (SelectedCharacters.empty()) return;
    auto it = std::find(SelectedCharacters.begin(), SelectedCharacters.end(), SelectedPlayableCharacter);
    // An absent character gives position 0, which turns the swap below into a self-swap that
    // changes nothing.
    std::size_t pos = it == SelectedCharacters.end() ? 0 : static_cast<std::size_t>(it - SelectedCharacters.begin());
    std::swap(SelectedCharacters[0], SelectedCharacters[pos]);
}

void CharactersData::Repair(std::vector<engine::JsonError>& problems) {
    auto count = static_cast<std::int32_t>(AllCharacter.size());
    if (count < CharacterCount) {
        problems.push_back({"AllCharacter", "holds " + std::to_string(count) + " entries, " +
                                                std::to_string(CharacterCount) +
                                                " needed; the missing ones were added as they start"});
        auto defaults = DefaultCharacters();
        // Only the tail is added: with 10 stored entries, defaults 10 and 11 are appended and the
        // stored progress stays.
        AllCharacter.insert(AllCharacter.end(), defaults.begin() + count, defaults.end());
    } else if (count > CharacterCount) {
        problems.push_back({"AllCharacter", "holds " + std::to_string(count) + " entries, more than the " +
                                                std::to_string(CharacterCount) + " characters; the rest were dropped"});
        AllCharacter.resize(CharacterCount);
    }
    for (std::size_t i = 0; i < AllCharacter.size(); ++i) {
        CharacterUnlockng& c = AllCharacter[i];
        const std::string path = "AllCharacter[" + std::to_string(i) + "]";
        // MaxAdCount is fixed first because it is the upper bound of the clamp below; std::clamp
        // is undefined when that bound is under the lower one.
        if (c.MaxAdCount < 0) {
            problems.push_back({path + ".MaxAdCount", std::to_string(c.MaxAdCount) + " is below 0; set to 0"});
            c.MaxAdCount = 0;
        }
        if (c.LeftAdCount < 0 || c.LeftAdCount > c.MaxAdCount) {
            const std::int32_t fixed = std::clamp(c.LeftAdCount, 0, c.MaxAdCount);
            problems.push_back({path + ".LeftAdCount", std::to_string(c.LeftAdCount) + " is outside 0.." +
                                                           std::to_string(c.MaxAdCount) + "; set to " +
                                                           std::to_string(fixed)});
            c.LeftAdCount = fixed;
        }
    }
    // Reported before the erase, while the indexes still match the stored list.
    for (std::size_t i = 0; i < SelectedCharacters.size(); ++i) {
        std::int32_t v = SelectedCharacters[i];
        if (v < 0 || v >= CharacterCount)
            problems.push_back(
                {"SelectedCharacters[" + std::to_string(i) + "]",
                 std::to_string(v) + " is not a character (0.." + std::to_string(CharacterCount - 1) + "); dropped"});
    }
    std::erase_if(SelectedCharacters, [](std::int32_t v) { return v < 0 || v >= CharacterCount; });
    // Tested after the erase, since dropping invalid values can empty the list.
    if (SelectedCharacters.empty()) {
        problems.push_back({"SelectedCharacters", "holds no character; the Cashier (0) plays"});
        SelectedCharacters.push_back(0);
    }
    // Each entry spawns a player: the list holds as many as the character screen allows.
    const auto most = static_cast<std::size_t>(GameConstants::Char_MaxSelectedCount);
    if (SelectedCharacters.size() > most) {
        problems.push_back({"SelectedCharacters", "holds " + std::to_string(SelectedCharacters.size()) +
                                                      " characters, more than the " + std::to_string(most) +
                                                      " that play; the first is kept"});
        SelectedCharacters.resize(most);
    }
}

void CharactersData::ResetForTests() {
    // The base class drops only the record; the static selection lives outside it and needs its
    // own reset.
    DataBase<CharactersData>::ResetForTests();
    SelectedPlayableCharacter = 0;
}
