#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Where a picture with clear surroundings (a model's thumbnail) shows anything, level by level of
// its mipmap chain. Drawn blended, a sample with no alpha leaves the pixel as it was, so only the
// part that can sample some alpha needs drawing: a software rasteriser pays for every textured pixel.
class PictureExtent {
public:
    // The next level of the chain (level 0 first), an RGBA8 picture of w x h.
    void AddLevel(const std::vector<uint8_t>& rgba, int w, int h);
    size_t Levels() const { return m_Levels.size(); }

    struct Area {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates, v along the rows
    };
    // The part of the picture outside of which every bilinear sample is clear, when it is drawn
    // `pixels` across (its level chosen by size, with a level to spare either way); false when
    // nothing of it shows at all. Without levels: the whole picture.
    bool Visible(float pixels, Area& out) const;

private:
    struct Level {
        int w = 0, h = 0;
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // texels with some alpha, inclusive; empty when x1 < x0
    };
    std::vector<Level> m_Levels;
};

}  // namespace engine
