/*
 * Derives a sphere's Bullet shape, bounds and volume from one scaled radius, so the three always
 * agree.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

float SphereCollider::ScaledRadius(const Vector3& s) const {
    const Vector3 a = glm::abs(s);
    // Absolute values let mirrored scales work: radius 0.5 under (1, -3, 2) gives 1.5. The floor
    // keeps a zero radius or scale from making an empty shape.
    return std::max(std::abs(m_Radius) * std::max({a.x, a.y, a.z}), 1e-4f);
}

Collider::ShapeKey SphereCollider::Key() const {
    ShapeKey k;
    k.kind = 2;
    k.values[0] = m_Center.x;
    k.values[1] = m_Center.y;
    k.values[2] = m_Center.z;
    // The key holds the unscaled settings; the object's scale is not part of it.
    k.values[3] = m_Radius;
    return k;
}

btCollisionShape* SphereCollider::CreateShape(const Vector3& lossyScale, bool) const {
    return new btSphereShape(ScaledRadius(lossyScale));
}

Bounds SphereCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    Bounds b;
    b.extents = Vector3(ScaledRadius(lossyScale));
    return b;
}

float SphereCollider::ScaledVolume(const Vector3& lossyScale) const {
    const float r = ScaledRadius(lossyScale);
    return 4.0f / 3.0f * 3.14159265f * r * r * r;
}

}  // namespace engine
