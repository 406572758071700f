/*
 * Derives a capsule's shape, bounds and volume from one scaled radius and one scaled height, so
 * the three agree under uneven scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

float CapsuleCollider::ScaledRadius(const Vector3& s) const {
    const Vector3 a = glm::abs(s);
    const int axis = Axis();
    // The remainder picks the other two axes: for Y (1) they are 2 and 0. At scale (3, 2, 1) a
    // radius of 0.5 becomes 1.5.
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    return std::max(std::abs(m_Radius) * across, 1e-4f);
}

float CapsuleCollider::ScaledHeight(const Vector3& s) const {
    // Never below the two caps, so the straight part cannot turn negative. At that scale a height
    // of 2 becomes 4, leaving 4 - 3 = 1 straight.
    return std::max(std::abs(m_Height * s[Axis()]), 2.0f * ScaledRadius(s));
}

Collider::ShapeKey CapsuleCollider::Key() const {
    ShapeKey k;
    k.kind = 3;
    k.values[0] = m_Center.x;
    k.values[1] = m_Center.y;
    k.values[2] = m_Center.z;
    k.values[3] = m_Radius;
    k.values[4] = m_Height;
    // Uses the resolved axis, so an out-of-range direction and 1 give equal keys.
    k.values[5] = static_cast<float>(Axis());
    return k;
}

btCollisionShape* CapsuleCollider::CreateShape(const Vector3& lossyScale, bool) const {
    const float r = ScaledRadius(lossyScale);
    // Bullet's height is the straight part between the two cap centres.
    const float straight = ScaledHeight(lossyScale) - 2.0f * r;
    switch (Axis()) {
        case 0:
            return new btCapsuleShapeX(r, straight);
        case 2:
            return new btCapsuleShapeZ(r, straight);
        default:
            return new btCapsuleShape(r, straight);
    }
}

Bounds CapsuleCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    const float r = ScaledRadius(lossyScale);
    Bounds b;
    b.extents = Vector3(r);
    b.extents[Axis()] = ScaledHeight(lossyScale) * 0.5f;
    return b;
}

float CapsuleCollider::ScaledVolume(const Vector3& lossyScale) const {
    const float r = ScaledRadius(lossyScale);
    const float straight = ScaledHeight(lossyScale) - 2.0f * r;
    // A cylinder plus the two caps, which together make one sphere.
    return 3.14159265f * r * r * (straight + 4.0f / 3.0f * r);
}

}  // namespace engine
