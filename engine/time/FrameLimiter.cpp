/*
 * Turns a target rate into a wait by advancing a due time one period per call.
 */
#include "engine/time/FrameLimiter.h"

namespace engine {

double FrameLimiter::WaitBefore(double now, int targetFps) {
    if (targetFps <= 0) {
        Reset();
        return 0.0;
    }
    const double period = 1.0 / targetFps;
    // At 50 fps, 25 ms late restarts the schedule; 15 ms late keeps it.
    if (targetFps != m_Fps || m_Next < 0.0 || now - m_Next > period) m_Next = now;
    m_Fps = targetFps;
    const double wait = m_Next > now ? m_Next - now : 0.0;
    m_Next += period;
    return wait;
}

}  // namespace engine
