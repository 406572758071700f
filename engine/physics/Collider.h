#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
namespace detail {
class PhysicsBodies;
class ContactDelivery;
}  // namespace detail

// The shape an object has for the physics world: ray casts, contacts and trigger volumes.
// Without a Rigidbody on the object or an ancestor the collider is static scenery; its transform is
// followed when it moves, so a door can swing. Shapes live in the object's local space and are scaled
// by the object's lossy scale. Changes take effect at the next physics step: the world looks only at
// colliders whose transform or settings changed, which is why the settings sit behind setters.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger stops nothing; it reports overlaps through OnTriggerEnter/OnTriggerExit.
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool on);
    // Surface response of a solid collider (for a Rigidbody with several colliders, the first one's).
    float friction() const { return m_Friction; }
    void SetFriction(float f);
    float bounciness() const { return m_Bounciness; }
    void SetBounciness(float b);

    // The Rigidbody that carries this collider: the nearest active one on this object or an ancestor.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // What decides the Bullet shape; the world rebuilds the shape when it changes.
    struct ShapeKey {
        int kind = 0;
        float values[8] = {};
        const void* data = nullptr;
        const void* data2 = nullptr;
        size_t count = 0;
        size_t count2 = 0;
        uint64_t revision = 0;
        bool operator==(const ShapeKey& o) const {
            if (kind != o.kind || data != o.data || data2 != o.data2 || count != o.count || count2 != o.count2 ||
                revision != o.revision)
                return false;
            // Bit for bit, as a stored key must match itself even when a value is not a number.
            for (int i = 0; i < 8; ++i)
                if (std::bit_cast<uint32_t>(values[i]) != std::bit_cast<uint32_t>(o.values[i])) return false;
            return true;
        }
    };
    virtual ShapeKey Key() const = 0;
    // A new shape for the lossy scale, centred on the shape's own centre (see ScaledCenter).
    // A rigid body needs a convex shape; `convex` asks a mesh for its hull.
    virtual btCollisionShape* CreateShape(const Vector3& lossyScale, bool convex) const = 0;
    // The shape's centre in the object's local space, with the lossy scale applied.
    virtual Vector3 ScaledCenter(const Vector3& lossyScale) const = 0;
    // The box around the scaled shape, relative to ScaledCenter, in the object's local axes.
    virtual Bounds ScaledLocalBounds(const Vector3& lossyScale) const = 0;
    // Volume of the scaled shape, for the centre of mass of a body with several colliders.
    virtual float ScaledVolume(const Vector3& lossyScale) const = 0;

protected:
    // A setting that shapes the collider changed: the world looks at it again before the next step.
    void Changed();

private:
    friend class PhysicsWorld;
    friend class detail::PhysicsBodies;
    friend class detail::ContactDelivery;
    void* m_Entry = nullptr;  // the world's record of this collider while it is in the world
    bool m_IsTrigger = false;
    float m_Friction = 0.6f;
    float m_Bounciness = 0.0f;
};

}  // namespace engine
