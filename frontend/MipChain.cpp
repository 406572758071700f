/*
 * Halves an RGBA8 picture by averaging blocks of four pixels, one channel at a time; feeding the
 * result back in gives the following level.
 */
#include "frontend/MipChain.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> MipChain::Half(const std::vector<uint8_t>& rgba, int w, int h) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<uint8_t> out(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    // An empty size or a buffer too short for it gives a zero-filled picture of the halved size,
    // so the caller still gets the byte count it expects.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return out;
    for (int y = 0; y < nh; ++y) {
        // A side of one pixel is not halved: both samples come from the same row or column.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            auto at = [&](int px, int py, int c) {
                return static_cast<unsigned>(rgba[(static_cast<size_t>(py) * static_cast<size_t>(w) + px) * 4 + c]);
            };
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                // Adding 2 rounds to nearest: samples 0, 0, 1, 1 sum to 2 and give 1, not 0.
                out[(static_cast<size_t>(y) * static_cast<size_t>(nw) + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace engine
