/*
 * Holds one roster entry's unlock state and its JSON keys. The flags are independent of each
 * other, so a change of state has to set each one it concerns.
 */
#pragma once
#include <tuple>

#include "engine/json/JsonField.h"

// One monster's unlock state: locked, in progress, unlocked (claimable), owned.
class MonsterUnlockng {
public:
    bool IsFree = false;
    bool IsUnlocked = false;
    // Runs from 0 to 100, not 0 to 1.
    float UnlockingPercentage = 0.0f;
    bool IsClaimed = false;

    MonsterUnlockng() = default;
    MonsterUnlockng(bool isFree, bool isUnlocked, float unlockingPercentage, bool isClaimed);

    static constexpr auto Fields() {
        return std::tuple{
            engine::JsonField{"IsFree", &MonsterUnlockng::IsFree},
            engine::JsonField{"IsUnlocked", &MonsterUnlockng::IsUnlocked},
            engine::JsonField{"UnlockingPercentage", &MonsterUnlockng::UnlockingPercentage},
            engine::JsonField{"IsClaimed", &MonsterUnlockng::IsClaimed},
        };
    }
};
