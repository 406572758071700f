/*
 * Declares the clock values as one plain record, and static readers for them that give elapsed
 * time as a float or a double.
 */
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
    // Running totals are doubles: near 100000 seconds a float moves in steps of 1/128 s, about
    // half of a 60 Hz frame.
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 1.0f / 60.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// The game's clocks. Scaled time stands still while timeScale is 0.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float maximumDeltaTime();
    static uint64_t frameCount();
};

}  // namespace engine
