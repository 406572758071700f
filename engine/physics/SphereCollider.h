#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under a non-uniform scale the largest axis scales the radius.
class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    Vector3 ScaledCenter(const Vector3& lossyScale) const override { return center * lossyScale; }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;
    float ScaledRadius(const Vector3& lossyScale) const;
};

}  // namespace engine
