/*
 * Computes where an orbiting camera stands and turns it towards its aim point. LateUpdate runs
 * UpdateRig, which brings both axis values into range, finds the camera, passes on the lens, then
 * adds OrbitOffset to the followed object's position. OrbitOffset swings the height and radius
 * from CurrentOrbit round by the heading.
 */
#include "engine/camera/OrbitCameraRig.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

static float Normalized(OrbitCameraRig::AxisState& axis) {
    float& v = axis.Value;
    if (!std::isfinite(v)) v = axis.m_MinValue;
    const float range = axis.m_MaxValue - axis.m_MinValue;
    if (axis.m_Wrap && range > 0.0f) {
        // With limits -180 and 180, a value of 190 lies 370 above the minimum; one range of 360
        // comes off, giving -170. A value exactly on a limit stays.
        if (v < axis.m_MinValue || v > axis.m_MaxValue)
            v = axis.m_MinValue + (v - axis.m_MinValue) - std::floor((v - axis.m_MinValue) / range) * range;
    } else {
        v = math::Clamp(v, axis.m_MinValue, axis.m_MaxValue);
    }
    return v;
}

OrbitCameraRig::Orbit OrbitCameraRig::CurrentOrbit() const {
    const float y = math::Clamp01(std::isfinite(m_YAxis.Value) ? m_YAxis.Value : 0.5f);
    const Orbit& lo = y <= 0.5f ? m_Orbits[Bottom] : m_Orbits[Middle];
    const Orbit& hi = y <= 0.5f ? m_Orbits[Middle] : m_Orbits[Top];
    // Stretches each half of the axis to 0..1: y = 0.75 gives t = 0.5, midway from Middle to Top,
    // so the default orbits yield height 3.5 and radius 2.375.
    const float t = y <= 0.5f ? y * 2.0f : (y - 0.5f) * 2.0f;
    return {math::Lerp(lo.m_Height, hi.m_Height, t), math::Lerp(lo.m_Radius, hi.m_Radius, t)};
}

Vector3 OrbitCameraRig::OrbitOffset() const {
    float heading = std::isfinite(m_XAxis.Value) ? m_XAxis.Value : 0.0f;
    if (m_HeadingFromTarget && m_Follow) {
        const Vector3 f = m_Follow->transform().forward();
        // A target facing straight up or down has no ground heading, so only the axis value
        // counts.
        if (std::abs(f.x) + std::abs(f.z) > 1e-6f) heading += std::atan2(f.x, f.z) * math::Rad2Deg;
    }
    const Orbit o = CurrentOrbit();
    // Heading 0 puts the camera behind the target (on -Z), looking along +Z.
    return math::Euler(0.0f, heading, 0.0f) * Vector3(0.0f, o.m_Height, -o.m_Radius);
}

Transform* OrbitCameraRig::CameraTransform() {
    if (!m_Camera) {
        Camera* c = GetComponent<Camera>();
        if (!c) c = gameObject().GetComponentInChildren<Camera>(true);
        m_Camera = c;
    }
    return m_Camera ? &m_Camera->transform() : &transform();
}

void OrbitCameraRig::ApplyLens() {
    if (!m_Camera) return;
    m_Camera->fieldOfView = math::Clamp(m_Lens.FieldOfView, 1.0f, 179.0f);
    m_Camera->nearClipPlane = m_Lens.NearClipPlane;
    m_Camera->farClipPlane = m_Lens.FarClipPlane;
}

void OrbitCameraRig::UpdateRig() {
    Normalized(m_XAxis);
    Normalized(m_YAxis);
    // Must come before ApplyLens: this lookup fills m_Camera, and ApplyLens does nothing without
    // it.
    Transform* cam = CameraTransform();
    ApplyLens();
    if (!m_Follow) return;
    const Vector3 target = m_Follow->transform().position();
    const Vector3 position = target + OrbitOffset();
    const Vector3 aim = (m_LookAt ? m_LookAt->transform().position() : target) + m_LookAtOffset;
    // A camera sitting on its aim point has no direction to look in, so it keeps its rotation.
    if (glm::length(aim - position) > 1e-5f)
        cam->SetPositionAndRotation(position, math::LookRotation(aim - position));
    else
        cam->SetPosition(position);
}

void OrbitCameraRig::LateUpdate() {
    UpdateRig();
}

}  // namespace engine
