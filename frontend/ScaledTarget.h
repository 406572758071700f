#pragma once

namespace engine {

// An off-screen picture for the 3D pass at a fraction of the window's size: drawn into, then
// stretched over the window's viewport. Fewer pixels is what a lower resolution scale buys.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Makes (or keeps) a target of w x h pixels and binds it for drawing; false when the driver
    // cannot make one (the caller then draws at full size).
    bool Begin(int w, int h);
    // Stretches the picture over (x, y, w, h) of the window's framebuffer, which is bound again.
    void End(int x, int y, int w, int h);
    void Release();

private:
    unsigned m_Fbo = 0, m_Color = 0, m_Depth = 0;
    int m_W = 0, m_H = 0;
};

}  // namespace engine
