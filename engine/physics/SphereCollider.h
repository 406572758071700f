/*
 * Keeps a sphere's unscaled centre and radius, tells the Collider base after each change, and
 * works out scaled values on request from the scale passed in.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under a non-uniform scale the largest axis scales the radius.
class SphereCollider : public Collider {
public:
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c) {
        // Stored before Changed() is called, so whatever that call reads is already the new value.
        m_Center = c;
        Changed();
    }
    float radius() const { return m_Radius; }
    void SetRadius(float r) {
        m_Radius = r;
        Changed();
    }

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    // Scales axis by axis and keeps signs, unlike the radius: (1, 0, 0) under (-2, 1, 1) becomes
    // (-2, 0, 0).
    Vector3 ScaledCenter(const Vector3& lossyScale) const override { return m_Center * lossyScale; }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;
    float ScaledRadius(const Vector3& lossyScale) const;

private:
    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
};

}  // namespace engine
