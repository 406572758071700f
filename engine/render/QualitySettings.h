#pragma once
#include <string>

namespace engine {

// What one quality level asks of the renderer. The front end reads these every frame.
struct QualityLevers {
    // The 3D pass is drawn at this fraction of the picture's width and height, then stretched.
    float resolutionScale = 1.0f;
    // Blob shadows fall only from casters this close to the camera (metres); 0: no shadows.
    float shadowDistance = 1e9f;
    // Round shapes count as this much larger on screen when their detail is chosen: below 1 they
    // lose sides sooner.
    float lodBias = 1.0f;
    // The richest mesh detail used: 0 high, 1 medium, 2 low.
    int maximumLOD = 0;
    // Every material draws with the cheaper "Mobile/Diffuse" program, whatever its shader (unlit ones
    // with their lighting off): one program for the whole pass.
    bool mobileShaders = false;
};

// The engine's quality levels, from the cheapest (0) to the richest. The level in force is the
// device's (Device::GetQualityLevel).
class QualitySettings {
public:
    static constexpr int kLevelCount = 4;
    // "Low", "Medium", "High", "Ultra".
    static const char* Name(int level);
    // The levers of `level` (clamped into the table).
    static QualityLevers Levers(int level);
    // The levers of the level in force.
    static QualityLevers Current();
};

}  // namespace engine
