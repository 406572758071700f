/*
 * Answers time queries from the one TimeState held by the engine, and clamps the settings written
 * to it.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

static TimeState& T() { return Engine::Get().TimeData(); }

// Inside a fixed step this is the step length, so the same movement code works in both updates.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
// Unlike time(), stays on the frame clock inside a fixed step.
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(T().unscaledTime); }
float Time::timeScale() { return T().timeScale; }
// A scale of -2 is stored as 0.
void Time::SetTimeScale(float scale) { T().timeScale = std::max(0.0f, scale); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The floor keeps the step above zero: 0 becomes 0.0001.
void Time::SetFixedDeltaTime(float dt) { T().fixedDeltaTime = std::max(1e-4f, dt); }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
uint64_t Time::frameCount() { return T().frameCount; }

}  // namespace engine
