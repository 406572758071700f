#pragma once
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    // The world box around a local box moved by `m`.
    static Aabb Transformed(const Matrix4& m, const Vector3& lmin, const Vector3& lmax) {
        Vector3 c = (lmin + lmax) * 0.5f, e = (lmax - lmin) * 0.5f;
        Vector3 wc = Vector3(m * Vector4(c, 1.0f));
        Vector3 we(0.0f);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) we[i] += std::fabs(m[j][i]) * e[j];
        return {wc - we, wc + we};
    }
    void Grow(const Aabb& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
    Vector3 Centre() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

}  // namespace engine
