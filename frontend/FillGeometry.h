#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

// The visible part of a filled image, in the image's unit square (0..1 on both axes, y up), so the
// same numbers serve as positions and texture coordinates.
class FillGeometry {
public:
    // A fan around the centre: points[0] is the centre, the rest run along the rim.
    struct Fan {
        std::array<Vector2, 8> points{};
        int count = 0;
    };
    struct Span {
        Vector2 min{0.0f};
        Vector2 max{1.0f};
    };

    // Horizontal: origin 0 fills from the left, 1 from the right.
    static Span Horizontal(float amount, int origin);
    // Vertical: origin 0 fills from the bottom, 1 from the top.
    static Span Vertical(float amount, int origin);
    // Radial 360: origin 0 starts at the bottom, 1 right, 2 top, 3 left; sweeps clockwise or not.
    // Empty (count 0) at amount 0.
    static Fan Radial360(float amount, int origin, bool clockwise);

    // Cuts the convex polygon `subject` (n points) to the convex polygon `clip` (m points, either
    // winding). Writes at most `maxOut` points to `out` and returns how many; 0 when they do not meet.
    static int ClipConvex(const Vector2* subject, int n, const Vector2* clip, int m, Vector2* out, int maxOut);
};

}  // namespace engine
