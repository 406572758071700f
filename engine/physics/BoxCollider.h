#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size`, centred at `center` in the object's local space.
class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    Vector3 ScaledCenter(const Vector3& lossyScale) const override { return center * lossyScale; }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;
};

}  // namespace engine
