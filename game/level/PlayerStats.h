#pragma once
#include <string>

#include "engine/core/Component.h"

// One participant on the result board; attached to the director's object.
class PlayerStats : public engine::Component {
public:
    std::string PID;
    bool CaughtStatus = false;
};
