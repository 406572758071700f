/*
 * Registers the orbit camera rig, whose settings sit partly in nested structs. The Part helpers
 * flatten such a member into a field with a dotted name, such as "m_XAxis.Value", by combining two
 * member pointers. The orbits are converted to and from a list of Vector2, and the remaining
 * fields bind directly to members of the rig.
 */
#include "engine/camera/OrbitCameraRig.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
using Rig = OrbitCameraRig;

// Reaches a float inside a struct member: group picks the struct in the rig, part the value in the
// struct. Both pointers are captured by value because the accessors are used after this call has
// returned.
template <class G>
void Part(ComponentFields<Rig>& d, const std::string& name, G Rig::*group, float G::*part) {
    d.Property<float>(
        name, [group, part](const Rig& r) { return (r.*group).*part; },
        [group, part](Rig& r, const float& v) { (r.*group).*part = v; });
}
// The same for bool members. The type of the last member pointer decides which overload a call
// takes, so m_Wrap lands here and m_MinValue in the one above.
template <class G>
void Part(ComponentFields<Rig>& d, const std::string& name, G Rig::*group, bool G::*part) {
    d.Property<bool>(
        name, [group, part](const Rig& r) { return (r.*group).*part; },
        [group, part](Rig& r, const bool& v) { (r.*group).*part = v; });
}
}  // namespace

void RegisterCameraComponents() {
    auto d = ComponentRegistry::Declare<Rig>("OrbitCameraRig");
    using Lens = Rig::LensSettings;
    using Axis = Rig::AxisState;
    Part(d, "m_Lens.FieldOfView", &Rig::m_Lens, &Lens::FieldOfView);
    Part(d, "m_Lens.NearClipPlane", &Rig::m_Lens, &Lens::NearClipPlane);
    Part(d, "m_Lens.FarClipPlane", &Rig::m_Lens, &Lens::FarClipPlane);
    // Both axes share the AxisState type, so one loop gives each the same four fields under its
    // own prefix.
    for (auto [axisName, axis] : {std::pair{"m_XAxis", &Rig::m_XAxis}, std::pair{"m_YAxis", &Rig::m_YAxis}}) {
        // A std::string is needed for the + below; two character pointers cannot be added.
        const std::string n = axisName;
        Part(d, n + ".Value", axis, &Axis::Value);
        Part(d, n + ".m_MinValue", axis, &Axis::m_MinValue);
        Part(d, n + ".m_MaxValue", axis, &Axis::m_MaxValue);
        Part(d, n + ".m_Wrap", axis, &Axis::m_Wrap);
    }
    // Top, middle and bottom orbit as [height, radius].
    d.Property<std::vector<Vector2>>(
        "m_Orbits",
        [](const Rig& r) {
            std::vector<Vector2> out;
            for (const auto& o : r.m_Orbits) out.emplace_back(o.m_Height, o.m_Radius);
            return out;
        },
        [](Rig& r, const std::vector<Vector2>& v) {
            // The count is checked before anything is written, so a list of the wrong length
            // leaves the rig's orbits as they were. In each pair x is the height and y the radius,
            // matching the getter.
            if (v.size() != 3) throw ContentValueError("expected 3 orbits (top, middle, bottom) as [height, radius]");
            for (size_t i = 0; i < 3; ++i) r.m_Orbits[i] = {v[i].x, v[i].y};
        });
    d.Object("m_Follow", &Rig::m_Follow)
        .Object("m_LookAt", &Rig::m_LookAt)
        .Field("m_LookAtOffset", &Rig::m_LookAtOffset)
        .Bool("m_HeadingFromTarget", &Rig::m_HeadingFromTarget)
        .Ref("m_Camera", &Rig::m_Camera);
}

}  // namespace engine
