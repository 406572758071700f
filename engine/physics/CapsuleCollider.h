#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total `height` (caps included) along the local axis `direction` (0 X, 1 Y, 2 Z).
// A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    Vector3 ScaledCenter(const Vector3& lossyScale) const override { return center * lossyScale; }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;
    // Radius and total height after scaling: the axis scale stretches the height, the larger of the
    // other two the radius.
    float ScaledRadius(const Vector3& lossyScale) const;
    float ScaledHeight(const Vector3& lossyScale) const;
    int Axis() const { return direction < 0 || direction > 2 ? 1 : direction; }
};

}  // namespace engine
