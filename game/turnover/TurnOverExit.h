#pragma once
#include "engine/core/Component.h"

// The way out of a turn-over level: a trigger volume across the room from the spawn. The player
// walking into it has reached the exit.
class TurnOverExit : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
