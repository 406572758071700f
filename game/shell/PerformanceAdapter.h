#pragma once
#include "engine/core/Component.h"

enum class PerformanceType { FarView = 0, OpenWorldFarView = 1 };

// Gives the camera (FarView) or the orbit camera rig (OpenWorldFarView) on its object the far view
// of the profile in force.
class PerformanceAdapter : public engine::Component {
public:
    bool OnAwake = true;
    PerformanceType Type = PerformanceType::FarView;

    void Awake() override;
    void Optimize();
};
