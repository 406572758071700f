/*
 * Holds one character's unlock flags and ad counters, and pairs each with its JSON name for
 * reading and writing.
 */
#pragma once
#include <cstdint>
#include <tuple>

#include "engine/json/JsonField.h"

// One character's unlock state.
class CharacterUnlockng {
public:
    bool Unlocked = false;
    bool UnlockOnAd = false;
    // Ads still to watch: MaxAdCount minus this is the number watched, so 1 left of 2 means 1
    // watched.
    std::int32_t LeftAdCount = 0;
    std::int32_t MaxAdCount = 0;

    CharacterUnlockng() = default;
    CharacterUnlockng(bool unlocked, bool unlockOnAd, std::int32_t adCount);

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"Unlocked", &CharacterUnlockng::Unlocked},
            engine::JsonField{"UnlockOnAd", &CharacterUnlockng::UnlockOnAd},
            engine::JsonField{"LeftAdCount", &CharacterUnlockng::LeftAdCount},
            engine::JsonField{"MaxAdCount", &CharacterUnlockng::MaxAdCount},
        };
    }
};
