#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The level object of a level: what it pays.
class LevelBase : public engine::Component {
public:
    std::int32_t CoinsReward = 0;

    // Asks the level interface for the end popup; nothing happens once the level has ended.
    virtual void LevelCompleted(bool WinStatus);
};
