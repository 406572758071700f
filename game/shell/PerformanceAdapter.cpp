#include "game/shell/PerformanceAdapter.h"

#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/shell/PerformanceSettings.h"

void PerformanceAdapter::Awake() {
    if (OnAwake) Optimize();
}

void PerformanceAdapter::Optimize() {
    // Before any profile the far views are zeros, and a camera that sees nothing is no help.
    if (!PerformanceSettings::Applied()) return;
    const PerformanceData& p = PerformanceSettings::CurrentProfile;
    switch (Type) {
        case PerformanceType::FarView:
            if (auto* cam = gameObject().GetComponent<engine::Camera>()) cam->farClipPlane = p.CamerasFarView;
            break;
        case PerformanceType::OpenWorldFarView:
            if (auto* rig = gameObject().GetComponent<engine::OrbitCameraRig>()) rig->m_Lens.FarClipPlane = p.OP_FarView;
            break;
    }
}
