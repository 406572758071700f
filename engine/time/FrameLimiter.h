#pragma once

namespace engine {

// Paces frames to the target frame rate: asked at the start of each frame how long to wait first.
// Frames are due on a fixed schedule, so waits do not add up to drift; after a frame that ran
// late by more than a whole period the schedule starts again from now instead of rushing frames
// to catch up.
class FrameLimiter {
public:
    // Seconds to wait before the frame that is about to start at `now` (seconds on any steady
    // clock). `targetFps` <= 0 asks for no limit.
    double WaitBefore(double now, int targetFps);
    void Reset() { m_Next = -1.0; }

private:
    double m_Next = -1.0;
    int m_Fps = 0;
};

}  // namespace engine
