#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
template <class T>
ComponentFields<T> DeclareCollider(const char* name) {
    auto d = ComponentRegistry::Declare<T>(name);
    d.Bool("isTrigger", &Collider::isTrigger)
        .Float("friction", &Collider::friction)
        .Float("bounciness", &Collider::bounciness);
    return d;
}
}  // namespace

void RegisterPhysicsComponents() {
    DeclareCollider<BoxCollider>("BoxCollider").Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    DeclareCollider<SphereCollider>("SphereCollider")
        .Field("center", &SphereCollider::center)
        .Float("radius", &SphereCollider::radius);
    DeclareCollider<CapsuleCollider>("CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Float("radius", &CapsuleCollider::radius)
        .Float("height", &CapsuleCollider::height)
        .Int("direction", &CapsuleCollider::direction)
        .Validate([](CapsuleCollider& c) -> std::string {
            return c.direction < 0 || c.direction > 2 ? "direction must be 0 (X), 1 (Y) or 2 (Z)" : "";
        });
    DeclareCollider<MeshCollider>("MeshCollider")
        .Field("vertices", &MeshCollider::vertices)
        .Field("indices", &MeshCollider::indices)
        .Validate([](MeshCollider& c) -> std::string {
            if (c.indices.size() % 3 != 0) return "indices must come in threes (one triangle each)";
            for (int i : c.indices)
                if (i < 0 || i >= static_cast<int>(c.vertices.size()))
                    return "index " + std::to_string(i) + " is outside the " + std::to_string(c.vertices.size()) +
                           " vertices";
            return "";
        });
    ComponentRegistry::Declare<Rigidbody>("Rigidbody")
        .Float("mass", &Rigidbody::mass)
        .Float("drag", &Rigidbody::drag)
        .Float("angularDrag", &Rigidbody::angularDrag)
        .Bool("isKinematic", &Rigidbody::isKinematic)
        .Bool("useGravity", &Rigidbody::useGravity)
        .Flags("constraints", &Rigidbody::constraints,
               {{"None", 0},
                {"FreezePositionX", int(RigidbodyConstraints::FreezePositionX)},
                {"FreezePositionY", int(RigidbodyConstraints::FreezePositionY)},
                {"FreezePositionZ", int(RigidbodyConstraints::FreezePositionZ)},
                {"FreezeRotationX", int(RigidbodyConstraints::FreezeRotationX)},
                {"FreezeRotationY", int(RigidbodyConstraints::FreezeRotationY)},
                {"FreezeRotationZ", int(RigidbodyConstraints::FreezeRotationZ)},
                {"FreezePosition", int(RigidbodyConstraints::FreezePosition)},
                {"FreezeRotation", int(RigidbodyConstraints::FreezeRotation)},
                {"FreezeAll", int(RigidbodyConstraints::FreezeAll)}})
        .Validate([](Rigidbody& r) -> std::string { return r.mass > 0 ? "" : "mass must be above 0"; });
}

}  // namespace engine
