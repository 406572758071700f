#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

// A free-look camera rig: it keeps its camera on an orbit around a followed target, at a heading
// (m_XAxis, degrees) and a height between a low, a middle and a high orbit (m_YAxis, 0..1), looking at
// the target, and hands its lens to the camera. Game code sweeps the three values.
class OrbitCameraRig : public Component {
public:
    struct LensSettings {
        float FieldOfView = 40.0f;
        float NearClipPlane = 0.1f;
        float FarClipPlane = 5000.0f;
    };
    struct AxisState {
        float Value = 0.0f;
        float m_MinValue = 0.0f;
        float m_MaxValue = 1.0f;
        // Wraps around past the ends instead of stopping there.
        bool m_Wrap = false;
    };
    struct Orbit {
        float m_Height = 0.0f;  // above the target
        float m_Radius = 1.0f;  // from the target, on the ground plane
    };
    enum OrbitIndex { Top = 0, Middle = 1, Bottom = 2 };

    LensSettings m_Lens;
    AxisState m_XAxis{0.0f, -180.0f, 180.0f, true};
    AxisState m_YAxis{0.5f, 0.0f, 1.0f, false};
    Orbit m_Orbits[3] = {{4.5f, 1.75f}, {2.5f, 3.0f}, {0.4f, 1.3f}};

    Ref<GameObject> m_Follow;
    // What the camera faces; the followed target when empty.
    Ref<GameObject> m_LookAt;
    // Added to the look-at point, in world space (e.g. to aim at a head rather than the feet).
    Vector3 m_LookAtOffset{0.0f};
    // Headings count from the target's own facing instead of the world's +Z.
    bool m_HeadingFromTarget = false;
    // The camera moved and given the lens; found on this object or below it when empty. Without a
    // camera the rig moves its own object.
    Ref<Camera> m_Camera;

    // Where the camera sits relative to the followed target for the current values, in world space.
    Vector3 OrbitOffset() const;
    // The orbit (height and radius) that m_YAxis picks: bottom at 0, middle at 0.5, top at 1.
    Orbit CurrentOrbit() const;

    // Places the camera now; also runs after every frame's updates.
    void UpdateRig();
    void LateUpdate() override;

private:
    Transform* CameraTransform();
    void ApplyLens();
};

}  // namespace engine
