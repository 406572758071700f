/*
 * Gives the physics world a Bullet box and the matching local bounds, both from HalfExtents so
 * that they agree. The centre is left out of both, as ScaledCenter supplies it.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

static Vector3 HalfExtents(const Vector3& size, const Vector3& scale) {
    // Mirroring scales lose their sign, and a flat side keeps a small thickness instead of zero.
    return glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-4f));
}

Collider::ShapeKey BoxCollider::Key() const {
    ShapeKey k;
    k.kind = 1;
    k.values[0] = m_Center.x;
    k.values[1] = m_Center.y;
    k.values[2] = m_Center.z;
    k.values[3] = m_Size.x;
    k.values[4] = m_Size.y;
    k.values[5] = m_Size.z;
    return k;
}

btCollisionShape* BoxCollider::CreateShape(const Vector3& lossyScale, bool) const {
    const Vector3 h = HalfExtents(m_Size, lossyScale);
    auto* shape = new btBoxShape(btVector3(h.x, h.y, h.z));
    // Bullet keeps the margin inside the box; a thin box (a wall panel) needs a thinner one.
    const float smallest = std::min({h.x, h.y, h.z});
    // A smallest half extent of 0.05 gives a margin of 0.025; from 0.08 up it stays 0.04.
    shape->setMargin(std::min(0.04f, smallest * 0.5f));
    return shape;
}

Bounds BoxCollider::ScaledLocalBounds(const Vector3& lossyScale) const {
    Bounds b;
    b.extents = HalfExtents(m_Size, lossyScale);
    return b;
}

float BoxCollider::ScaledVolume(const Vector3& lossyScale) const {
    const Vector3 s = glm::abs(m_Size * lossyScale);
    return s.x * s.y * s.z;
}

}  // namespace engine
