/*
 * Works out which part of a unit square a partly filled image shows, and cuts one convex polygon
 * to another. The bar fills return a sub-rectangle and the radial fill a triangle fan, each after
 * clamping the amount to 0..1. ClipConvex stands apart from them and works in fixed stack buffers.
 * The results depend on the arguments alone.
 */
#include "frontend/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Where a ray from the centre at `deg` (counter-clockwise from +x) leaves the unit square.
Vector2 RimPoint(float deg) {
    float r = deg * math::Deg2Rad;
    Vector2 d(std::cos(r), std::sin(r));
    // The larger component reaches the side first, at distance 0.5 along its axis. At 45 degrees
    // both are 0.707, so t is 0.707 and the point is (1, 1). The larger one is never near 0, so
    // the division holds.
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    Vector2 p = Vector2(0.5f) + d * t;
    return {Clamp01(p.x), Clamp01(p.y)};
}
}  // namespace

FillGeometry::Span FillGeometry::Horizontal(float amount, int origin) {
    amount = Clamp01(amount);
    Span s;
    if (origin == 1)
        s.min.x = 1.0f - amount;
    else
        s.max.x = amount;
    return s;
}

FillGeometry::Span FillGeometry::Vertical(float amount, int origin) {
    amount = Clamp01(amount);
    Span s;
    if (origin == 1)
        s.min.y = 1.0f - amount;
    else
        s.max.y = amount;
    return s;
}

FillGeometry::Fan FillGeometry::Radial360(float amount, int origin, bool clockwise) {
    Fan fan;
    amount = Clamp01(amount);
    if (amount <= 0.0f) return fan;
    // Angles of the middles of the bottom, right, top and left sides; an origin outside 0..3 takes
    // the nearest.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;

    fan.points[fan.count++] = Vector2(0.5f);
    fan.points[fan.count++] = RimPoint(start);
    // Corners sit at 45 + 90k degrees; add the ones the sweep passes, in the order it meets them.
    float travelled[4];
    for (int k = 0; k < 4; ++k) {
        float cornerDeg = 45.0f + 90.0f * static_cast<float>(k);
        // Degrees from the start to the corner in the sweep's direction. The difference is never
        // below -405, so adding 720 keeps fmod's input positive. From the bottom, clockwise, the
        // corner at 225 gives 45 and the one at 135 gives 135; half a turn takes these two and
        // ends at the top.
        travelled[k] = std::fmod(dir * (cornerDeg - start) + 720.0f, 360.0f);
    }
    int order[4] = {0, 1, 2, 3};
    std::sort(order, order + 4, [&](int a, int b) { return travelled[a] < travelled[b]; });
    for (int i : order)
        if (travelled[i] > 0.0f && travelled[i] < sweep) fan.points[fan.count++] = RimPoint(start + dir * travelled[i]);
    // At most seven points are used: centre, start, four corners and end.
    fan.points[fan.count++] = RimPoint(start + dir * sweep);
    return fan;
}

int FillGeometry::ClipConvex(const Vector2* subject, int n, const Vector2* clip, int m, Vector2* out, int maxOut) {
    constexpr int kMax = 32;
    if (n <= 0 || m < 3 || n > kMax) return 0;
    Vector2 a[kMax], b[kMax];
    int count = n;
    for (int i = 0; i < n; ++i) a[i] = subject[i];
    // Signed area tells which side of each clip edge is inside.
    float area = 0.0f;
    for (int i = 0; i < m; ++i) {
        const Vector2 &p = clip[i], &q = clip[(i + 1) % m];
        area += p.x * q.y - q.x * p.y;
    }
    if (std::fabs(area) < 1e-12f) return 0;
    const float side = area > 0.0f ? 1.0f : -1.0f;
    // Sutherland-Hodgman: each clip edge cuts what the edges before it left.
    for (int e = 0; e < m && count > 0; ++e) {
        const Vector2 p = clip[e], q = clip[(e + 1) % m];
        auto inside = [&](Vector2 v) {
            return side * ((q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x)) >= -1e-7f;
        };
        int outCount = 0;
        for (int i = 0; i < count; ++i) {
            const Vector2 cur = a[i], prev = a[(i + count - 1) % count];
            const bool ci = inside(cur), pi = inside(prev);
            // The crossing goes in before the current point, which keeps the outline in order when
            // an edge enters.
            if (ci != pi && outCount < kMax) {
                const Vector2 d = cur - prev, ed = q - p;
                const float denom = d.x * ed.y - d.y * ed.x;
                float t = std::fabs(denom) < 1e-12f ? 0.0f : ((p.x - prev.x) * ed.y - (p.y - prev.y) * ed.x) / denom;
                b[outCount++] = prev + d * std::clamp(t, 0.0f, 1.0f);
            }
            if (ci && outCount < kMax) b[outCount++] = cur;
        }
        count = outCount;
        for (int i = 0; i < count; ++i) a[i] = b[i];
    }
    if (count < 3) return 0;
    const int written = std::min(count, maxOut);
    for (int i = 0; i < written; ++i) out[i] = a[i];
    return written;
}

}  // namespace engine
