#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonError.h"
#include "engine/json/JsonField.h"
#include "game/data/CharacterUnlockng.h"
#include "game/data/DataBase.h"

// The character roster: which characters are owned and which ones play.
// None of the operations saves; the caller calls Save().
class CharactersData : public DataBase<CharactersData> {
public:
    // The owned character last shown on the character screen; process state only.
    inline static std::int32_t SelectedPlayableCharacter = 0;

    std::vector<std::int32_t> SelectedCharacters{0};
    std::vector<CharacterUnlockng> AllCharacter = DefaultCharacters();

    // "watched/needed" ads of entry i, e.g. "1/2".
    std::string GetRewardStatus(std::int32_t i) const;
    void Unlock(std::int32_t i);
    bool Contains(std::int32_t value) const;
    // Puts element first; the list grows by one.
    void AddAtFirst(std::int32_t element);
    // Puts element first; the list keeps its length, its last entry drops out.
    void Insert(std::int32_t element);
    // Swaps the first position of SelectedPlayableCharacter (0 when absent) with entry 0.
    void SwapSelectedAtFirst();

    // Pads a short roster with the missing entries as they start, and keeps the
    // selection within the roster.
    void Repair(std::vector<engine::JsonError>& problems);

    // Forgets the record and the process state, as a new process would.
    static void ResetForTests();

    static std::vector<CharacterUnlockng> DefaultCharacters();

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"SelectedCharacters", &CharactersData::SelectedCharacters},
            engine::JsonField{"AllCharacter", &CharactersData::AllCharacter},
        };
    }
};
