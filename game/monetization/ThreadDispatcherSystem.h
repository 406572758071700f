#pragma once
#include "engine/core/EngineSystem.h"

// Gives the dispatcher its place in the frame: after the LateUpdate pass, before end-of-frame
// routines, whatever the order components were made in.
class ThreadDispatcherSystem : public engine::EngineSystem {
public:
    void OnLateUpdate() override;
};
