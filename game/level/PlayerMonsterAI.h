#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine
class PropsManager;
class AIManager;
class PlayerStats;

// The monster the player plays: scans the prop straight ahead and grabs it when the gauge is full.
class PlayerMonsterAI : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    float maxRaycastDistance = 10.0f;
    engine::Ref<engine::GameObject> RaycastPoint;
    int hitLayers = ~0;
    engine::Ref<PropsManager> ScannedProp;
    engine::Ref<engine::GameObject> GrabObjectParent;
    engine::Ref<AIManager> _AIManager;
    std::vector<engine::Ref<PlayerStats>>* AllPlayerUpdatedData = nullptr;  // the director's list itself
    engine::Vector3 CustomForce{0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GameObject> lawnCamPos;
    bool isScanned = false;
    bool canScan = true;
    float ScanTimer = 0.0f;
    float TotalTimeToScan = 1.0f;
    int CaughtCount = 0;
    float keyTurnSpeed = 90.0f;  // degrees a second while A/D or the arrow keys are held

    void CameraSettings(int fov);
    void AbortScanProp();

    void Start() override;
    void Update() override;

private:
    // Puts the eye (the camera and the scan point with it) where the monster holds it, or short of the
    // wall or furniture in between: a tilted view or the Lawn's longer reach must not sink it into
    // the island or the table.
    void KeepEyeOutOfSolids();
    engine::Vector3 m_EyeHome{0.0f};   // the eye's own local position
    engine::Vector3 m_ScanHome{0.0f};  // the scan point's
    bool m_HaveEyeHome = false;
    engine::Routine ScanSequence(engine::Ref<PropsManager> prop);
    engine::Routine Grab(engine::Ref<PropsManager> prop);
    void Gauge(float fill);
    void TurnWithKeys();

    engine::Quaternion m_LastAim{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_HaveAim = false;
    engine::Ref<PropsManager> m_AimedProp;  // the prop the player put the aim on
};
