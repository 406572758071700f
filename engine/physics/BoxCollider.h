/*
 * Holds a box's centre and size and reports edits through Changed, so that a collider already in
 * the physics world is looked at again.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size`, centred at `center` in the object's local space.
class BoxCollider : public Collider {
public:
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c) {
        // Stored before Changed is called, so the world cannot read the old value.
        m_Center = c;
        Changed();
    }
    const Vector3& size() const { return m_Size; }
    void SetSize(const Vector3& s) {
        m_Size = s;
        Changed();
    }

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    // Scaled but not rotated; the caller applies the rotation, as Collider::bounds does.
    Vector3 ScaledCenter(const Vector3& lossyScale) const override { return m_Center * lossyScale; }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;

private:
    Vector3 m_Center{0.0f};
    Vector3 m_Size{1.0f};
};

}  // namespace engine
