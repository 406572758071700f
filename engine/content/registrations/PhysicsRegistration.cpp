/*
 * Registers the collider types and Rigidbody. DeclareCollider gives each collider the three shared
 * fields and returns the field list, to which the caller chains the shape's own. Collider values
 * pass through getters and setters, whereas Rigidbody fields bind to plain members. Validators
 * then state what a single field's type cannot, such as mesh indices staying within the vertices.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {
// T must offer the getters and setters for isTrigger, friction and bounciness used below.
template <class T>
ComponentFields<T> DeclareCollider(const char* name) {
    auto d = ComponentRegistry::Declare<T>(name);
    // The word template is required because the type of d depends on T; without it the compiler
    // would read the < after Property as less-than.
    d.template Property<bool>(
         "isTrigger", [](const T& c) { return c.isTrigger(); }, [](T& c, const bool& v) { c.SetIsTrigger(v); })
        .template Property<float>(
            "friction", [](const T& c) { return c.friction(); }, [](T& c, const float& v) { c.SetFriction(v); })
        .template Property<float>(
            "bounciness", [](const T& c) { return c.bounciness(); },
            [](T& c, const float& v) { c.SetBounciness(v); });
    return d;
}

// A collider setting behind its getter and setter (the world hears of every change).
#define COLLIDER_FIELD(Type, V, name, Setter) \
    Property<V>(#name, [](const Type& c) -> V { return c.name(); }, [](Type& c, const V& v) { c.Setter(v); })

}  // namespace

// COLLIDER_FIELD(SphereCollider, float, radius, SetRadius) expands to a Property<float> named
// "radius" that reads c.radius() and calls c.SetRadius(v). The member name is therefore also the
// name in content, and renaming the getter would change it.
void RegisterPhysicsComponents() {
    DeclareCollider<BoxCollider>("BoxCollider")
        .COLLIDER_FIELD(BoxCollider, Vector3, center, SetCenter)
        .COLLIDER_FIELD(BoxCollider, Vector3, size, SetSize);
    DeclareCollider<SphereCollider>("SphereCollider")
        .COLLIDER_FIELD(SphereCollider, Vector3, center, SetCenter)
        .COLLIDER_FIELD(SphereCollider, float, radius, SetRadius);
    DeclareCollider<CapsuleCollider>("CapsuleCollider")
        .COLLIDER_FIELD(CapsuleCollider, Vector3, center, SetCenter)
        .COLLIDER_FIELD(CapsuleCollider, float, radius, SetRadius)
        .COLLIDER_FIELD(CapsuleCollider, float, height, SetHeight)
        .COLLIDER_FIELD(CapsuleCollider, int, direction, SetDirection)
        .Validate([](CapsuleCollider& c) -> std::string {
            // The direction is a plain int rather than an enum, so the range has to be checked
            // here; an empty text means the component passes.
            return c.direction() < 0 || c.direction() > 2 ? "direction must be 0 (X), 1 (Y) or 2 (Z)" : "";
        });
    DeclareCollider<MeshCollider>("MeshCollider")
        .COLLIDER_FIELD(MeshCollider, std::vector<Vector3>, vertices, SetVertices)
        .COLLIDER_FIELD(MeshCollider, std::vector<int>, indices, SetIndices)
        .Validate([](MeshCollider& c) -> std::string {
            // Seven indices leave a remainder of 1 and are refused. No indices at all leave 0 and
            // pass.
            if (c.indices().size() % 3 != 0) return "indices must come in threes (one triangle each)";
            // Vertices and indices are separate fields, so only a check over the whole component
            // can compare them. With 4 vertices the valid indices are 0 to 3; 4 or -1 is reported,
            // and the first bad one ends the search.
            for (int i : c.indices())
                if (i < 0 || i >= static_cast<int>(c.vertices().size()))
                    return "index " + std::to_string(i) + " is outside the " + std::to_string(c.vertices().size()) +
                           " vertices";
            return "";
        });
    // The constraints are flags, so names can be combined, and FreezePosition, FreezeRotation and
    // FreezeAll are accepted as names of their own. Mass has to be strictly positive: 0 is
    // refused.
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

#undef COLLIDER_FIELD

}  // namespace engine
