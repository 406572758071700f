#include "game/level/PlayerMonsterAI.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/data/GameData.h"
#include "game/level/AIManager.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/HandHold.h"
#include "game/level/PlayerStats.h"
#include "game/level/PropsManager.h"
#include "game/level/PropsType.h"
#include "game/level/UIManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CameraClearance.h"
#include "game/shell/DragRotateImage.h"

using namespace engine;

namespace {
void Sfx(ClipType type) {
    if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(type);
}
}  // namespace

void PlayerMonsterAI::Start() {
    if (!anim) anim = gameObject().GetComponentInChildren<Animator>(true);
    CaughtCount = 0;
    if (GamePlayHandler* d = GamePlayHandler::Instance()) AllPlayerUpdatedData = &d->AllPlayers;
}

void PlayerMonsterAI::CameraSettings(int fov) {
    Camera* cam = m_camera.Get();
    if (!cam) return;
    cam->fieldOfView = static_cast<float>(fov);
    const ModesData* mode = GameData::Instance().ActiveMode();
    if (mode && mode->ModeType == GameModes::Lawn) {
        // Further back for the wide garden. The camera keeps its place beside the monster, so the
        // crosshair never sits on the monster's own body, and the scan ray leaves from the camera
        // along its view: what the crosshair is on is what gets scanned.
        Vector3 p = cam->transform().localPosition();
        p.z -= 2.5f;
        cam->transform().SetLocalPosition(p);
        if (RaycastPoint) {
            RaycastPoint->transform().SetLocalPosition(p);
            RaycastPoint->transform().SetLocalRotation(cam->transform().localRotation());
        }
    }
}

void PlayerMonsterAI::Gauge(float fill) {
    if (UIManager* ui = UIManager::Instance()) ui->Scanning(fill);
}

void PlayerMonsterAI::AbortScanProp() {
    if (UIManager* ui = UIManager::Instance()) ui->AbortScanning();
}

void PlayerMonsterAI::TurnWithKeys() {
    const float dir = (Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) -
                      (Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
    if (dir == 0.0f) return;
    GamePlayHandler* director = GamePlayHandler::Instance();
    DragRotateImage* drag = director ? director->DragController.Get() : nullptr;
    // Through the drag surface, so keys and drags add up to one heading.
    if (drag && drag->player.Get() == &gameObject())
        drag->Turn(dir * keyTurnSpeed * Time::deltaTime(), 0.0f);
}

void PlayerMonsterAI::KeepEyeOutOfSolids() {
    Camera* cam = m_camera.Get();
    if (!cam) return;
    Transform& eye = cam->transform();
    Transform* scan = RaycastPoint ? &RaycastPoint->transform() : nullptr;
    if (!m_HaveEyeHome) {
        m_EyeHome = eye.localPosition();
        if (scan) m_ScanHome = scan->localPosition();
        m_HaveEyeHome = true;
    }
    const Transform* holder = eye.parent();
    if (!holder) return;
    // Seen from inside the monster's own body at the eye's height, where nothing else stands.
    const Vector3 wanted = holder->TransformPoint(m_EyeHome);
    const Vector3 body = transform().TransformPoint(Vector3(0.0f, transform().InverseTransformPoint(wanted).y, 0.0f));
    const Vector3 at = CameraClearance::OutOfSolids(body, wanted);
    eye.SetPosition(at);
    // The scan point moves with the eye, so the ray still leaves from where the view is.
    if (scan && scan->parent()) scan->SetPosition(scan->parent()->TransformPoint(m_ScanHome) + (at - wanted));
}

void PlayerMonsterAI::Update() {
    TurnWithKeys();
    KeepEyeOutOfSolids();
    // Once the end panel is open the hunt is over.
    const UIManager* ui = UIManager::Instance();
    if (!canScan || (ui && ui->levelCompleted)) {
        AbortScanProp();
        return;
    }
    if (!RaycastPoint) return;
    const Transform& from = RaycastPoint->transform();
    // Did the player move the aim since the last frame? Only a prop the aim is put on gets scanned:
    // a hider that turns into a prop under a resting crosshair, or whatever shows behind a prop just
    // taken, is not.
    const Quaternion aim = from.rotation();
    const bool aimMoved = m_HaveAim && math::Angle(aim, m_LastAim) > 0.01f;
    m_LastAim = aim;
    m_HaveAim = true;
    RaycastHit hit;
    if (!Physics::Raycast(from.position(), glm::normalize(from.forward()), maxRaycastDistance, hitLayers, hit)) {
        ScanTimer = 0.0f;
        m_AimedProp.Reset();
        Gauge(0.0f);
        AbortScanProp();
        return;
    }
    PropsManager* prop = hit.collider ? hit.collider->GetComponent<PropsManager>() : nullptr;
    if (prop) ScannedProp = prop;
    if (!prop || isScanned) return;
    if (prop != m_AimedProp.Get()) {
        // Each prop is scanned from an empty gauge.
        ScanTimer = 0.0f;
        m_AimedProp.Reset();
        Gauge(0.0f);
        if (!aimMoved) return;
        m_AimedProp = prop;
    }
    if (Log::Enabled()) Log::Info("Hit object with PropsManager: " + hit.gameObject->name);  // every frame of a scan
    ScanTimer += Time::deltaTime();
    if (ScanTimer < TotalTimeToScan) {
        Gauge(ScanTimer / TotalTimeToScan);
        return;
    }
    Gauge(1.0f);
    StartRoutine(ScanSequence(ScannedProp));
}

Routine PlayerMonsterAI::ScanSequence(Ref<PropsManager> prop) {
    isScanned = true;
    canScan = false;
    AbortScanProp();
    co_await Grab(prop);
    isScanned = false;
    canScan = true;
    ScannedProp.Reset();
    // The next scan starts when the aim is put on another prop.
    m_AimedProp.Reset();
    ScanTimer = 0.0f;
}

Routine PlayerMonsterAI::Grab(Ref<PropsManager> prop) {
    if (!prop) co_return;
    if (anim) anim->SetBool("Grab", true);
    Sfx(ClipType::ObjectGrab);
    GameObject* parent = GrabObjectParent ? GrabObjectParent.Get() : &gameObject();
    if (prop->_PropsType == PropsType::AIProps) {
        ++CaughtCount;
        Ref<GameObject> hider(&prop->transform().root().gameObject());
        _AIManager = hider->GetComponent<AIManager>();
        if (anim) anim->SetBool("Eat", true);
        co_await WaitForSeconds(0.75f);
        if (hider) {
            if (AIManager* ai = _AIManager.Get()) ai->EnableRandomProp(false);
            HandHold::Attach(*hider, *parent, gameObject(), HandHold::Pose::Upright);
            if (AIManager* ai = _AIManager.Get()) {
                if (AllPlayerUpdatedData)
                    for (auto& record : *AllPlayerUpdatedData)
                        if (record && record->PID == ai->AI_ID) record->CaughtStatus = true;
                Sfx(ClipType::Scream);
                Sfx(ClipType::HunterEat);
                if (UIManager* ui = UIManager::Instance()) ui->PlayerDiscovered(ai->AI_ID, ai->IDPhoto);
            }
        }
        co_await WaitForSeconds(0.75f);
        if (anim) {
            anim->SetBool("Grab", false);
            anim->SetBool("Eat", false);
        }
        co_await WaitForSeconds(0.5f);
        if (hider) Object::Destroy(hider.Get());
        if (UIManager* ui = UIManager::Instance()) ui->UpdateCaughtUI(CaughtCount);
        co_await WaitForSeconds(2.0f);
    } else if (prop->_PropsType == PropsType::DummyProps) {
        Ref<GameObject> obj(&prop->gameObject());
        if (anim) anim->SetBool("Throw", true);
        co_await WaitForSeconds(1.0f);
        if (obj) HandHold::Attach(*obj, *parent, gameObject(), HandHold::Pose::AsItSits);
        co_await WaitForSeconds(0.75f);
        if (anim) {
            anim->SetBool("Grab", false);
            anim->SetBool("Throw", false);
        }
        const float len = glm::length(CustomForce);
        const Vector3 impulse = len <= 0.00001f ? Vector3(0.0f) : 20.0f * (CustomForce / len);
        if (obj) HandHold::Throw(*obj, impulse);
        co_await WaitForSeconds(2.0f);
    }
}
