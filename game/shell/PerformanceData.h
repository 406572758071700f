#pragma once
#include <cstdint>

// One quality profile: the engine quality level, the far views of ordinary cameras and of the
// orbit camera rig, and the frame rate to aim at.
struct PerformanceData {
    std::int32_t QualityIndex = 0;
    float CamerasFarView = 0.0f;
    float OP_FarView = 0.0f;
    std::int32_t TargetFPS = 0;
};
