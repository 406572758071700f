/*
 * Keeps a box as centre and half size and derives its corners on demand. Growing it goes through
 * the corners: Encapsulate takes the outer minimum and maximum, and FromMinMax turns them back
 * into centre and extents.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: a centre and half its size along each world axis.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    // A default box is a point at the origin, so encapsulating into it takes in the origin too.
    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    // From 2 to 6 along an axis gives centre 4, size 4 and extent 2.
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) { *this = FromMinMax(lo, hi); }
    // Grows the box to take in the point or the other box.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    // The amount is added to the full size, half on either side: size 4 expanded by 1 becomes 5.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes that merely touch count as intersecting.
    bool Intersects(const Bounds& b) const {
        const Vector3 alo = min(), ahi = max(), blo = b.min(), bhi = b.max();
        return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z && ahi.z >= blo.z;
    }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace engine
