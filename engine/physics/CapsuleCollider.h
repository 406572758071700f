#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total `height` (caps included) along the local axis `direction` (0 X, 1 Y, 2 Z).
// A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return m_Center; }
    void SetCenter(const Vector3& c) {
        m_Center = c;
        Changed();
    }
    float radius() const { return m_Radius; }
    void SetRadius(float r) {
        m_Radius = r;
        Changed();
    }
    float height() const { return m_Height; }
    void SetHeight(float h) {
        m_Height = h;
        Changed();
    }
    int direction() const { return m_Direction; }
    void SetDirection(int d) {
        m_Direction = d;
        Changed();
    }

    ShapeKey Key() const override;
    btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const override;
    Vector3 ScaledCenter(const Vector3& lossyScale) const override { return m_Center * lossyScale; }
    Bounds ScaledLocalBounds(const Vector3& lossyScale) const override;
    float ScaledVolume(const Vector3& lossyScale) const override;
    // Radius and total height after scaling: the axis scale stretches the height, the larger of the
    // other two the radius.
    float ScaledRadius(const Vector3& lossyScale) const;
    float ScaledHeight(const Vector3& lossyScale) const;
    int Axis() const { return m_Direction < 0 || m_Direction > 2 ? 1 : m_Direction; }

private:
    Vector3 m_Center{0.0f};
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

}  // namespace engine
