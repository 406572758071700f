#pragma once

namespace engine {

// How AddForce reads its vector: Force (newtons, over the step), Acceleration (over the step,
// mass ignored), Impulse (newton-seconds, at once), VelocityChange (at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
