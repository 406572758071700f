#include "frontend/PictureExtent.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PictureExtent::AddLevel(const std::vector<uint8_t>& rgba, int w, int h) {
    Level l;
    l.w = std::max(w, 0);
    l.h = std::max(h, 0);
    const size_t need = static_cast<size_t>(l.w) * static_cast<size_t>(l.h) * 4;
    if (rgba.size() < need) {
        // Unknown texels might show anything: all of this level counts.
        l.x0 = l.y0 = 0;
        l.x1 = l.w - 1;
        l.y1 = l.h - 1;
    } else {
        l.x0 = l.w;
        l.y0 = l.h;
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x)
                if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(l.w) + static_cast<size_t>(x)) * 4 + 3]) {
                    l.x0 = std::min(l.x0, x);
                    l.x1 = std::max(l.x1, x);
                    l.y0 = std::min(l.y0, y);
                    l.y1 = std::max(l.y1, y);
                }
    }
    m_Levels.push_back(l);
}

bool PictureExtent::Visible(float pixels, Area& out) const {
    out = {};
    if (m_Levels.empty()) return true;
    const Level& base = m_Levels.front();
    // The level of detail GL picks from the size on screen; one more either way for the
    // rasteriser's approximations and the nearest-level rounding.
    const float lod = pixels > 0.0f ? std::log2(static_cast<float>(std::max(base.w, base.h)) / pixels) : 1e9f;
    const int last = static_cast<int>(m_Levels.size()) - 1;
    const int most = std::clamp(static_cast<int>(std::ceil(lod)) + 1, 0, last);
    bool any = false;
    float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
    for (int i = 0; i <= most; ++i) {
        const Level& l = m_Levels[static_cast<size_t>(i)];
        if (l.x1 < l.x0 || l.w <= 0 || l.h <= 0) continue;
        any = true;
        // A bilinear sample at u reads texel i for u * w in (i - 0.5, i + 1.5); half a texel more
        // keeps rounding on the safe side.
        const float w = static_cast<float>(l.w), h = static_cast<float>(l.h);
        u0 = std::min(u0, (static_cast<float>(l.x0) - 1.0f) / w);
        u1 = std::max(u1, (static_cast<float>(l.x1) + 2.0f) / w);
        v0 = std::min(v0, (static_cast<float>(l.y0) - 1.0f) / h);
        v1 = std::max(v1, (static_cast<float>(l.y1) + 2.0f) / h);
    }
    if (!any) return false;
    out = {std::max(u0, 0.0f), std::max(v0, 0.0f), std::min(u1, 1.0f), std::min(v1, 1.0f)};
    return true;
}

}  // namespace engine
