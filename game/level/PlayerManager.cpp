/*
 * Switches the player's character between body, prop and monster looks, and keeps track of the
 * regions it stands in. PropType selects the entry of PropsList that CurrentProp returns, and both
 * the look changes and the trigger handlers depend on it. Entering a region adds the prop to that
 * region's OtherProps and leaving takes it out, so PropType has to stay the same in between.
 * MonsterAI reads doHaveRegion to decide whether touching the player is a catch.
 */
#include "game/level/PlayerManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "game/level/LevelDirector.h"
#include "game/level/LevelInterface.h"
#include "game/level/PropsManager.h"
#include "game/level/PropsRegionHandler.h"
#include "game/level/ShapeChange.h"

using engine::Ref;

namespace {
void Show(const Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

// Found in Awake because Start needs it to connect the controls.
void PlayerManager::Awake() { m_Controller = gameObject().GetComponentInChildren<engine::PlayerLocomotion>(true); }

void PlayerManager::Start() {
    // The level's movement controls drive the controller, relative to the level camera.
    engine::PlayerLocomotion* controller = m_Controller.Get();
    if (!controller) return;
    // Only empty references are filled, so a joystick or camera that was already assigned is kept.
    if (LevelInterface* ui = LevelInterface::Current())
        if (!controller->joystick && ui->joyStick) controller->joystick = ui->joyStick;
    if (LevelDirector* director = LevelDirector::Current())
        if (!controller->cameraObject && director->MainCam) controller->cameraObject = &director->MainCam->gameObject();
}

// Gives null when PropType lies beyond the list, its slot is empty, or the object has no
// PropsManager, so callers must test the result.
PropsManager* PlayerManager::CurrentProp() const {
    const auto i = static_cast<size_t>(PropType);
    if (i >= PropsList.size() || !PropsList[i]) return nullptr;
    return PropsList[i]->GetComponent<PropsManager>();
}

// Nothing is drawn at random here: the shape is the one PropType names. True shows prop and marker
// and hides the body; false reverses that without the shape-change effect, as when the monster has
// caught the player.
void PlayerManager::EnableRandomProp(bool val) {
    const auto i = static_cast<size_t>(PropType);
    if (i < PropsList.size()) Show(PropsList[i], val);
    Show(PlayerModel, !val);
    Show(PlayerFace, !val);
    Show(YouMarker, val);
    if (val) {
        // Just over the prop, whatever its size, so it points at this prop and no other.
        PropsManager* prop = CurrentProp();
        if (YouMarker && prop) {
            engine::Transform& t = YouMarker->transform();
            const engine::Vector3 at = t.position();
            // Only the height changes: a prop whose top is at 1.2 puts the marker's centre at
            // 1.55.
            t.SetPosition(engine::Vector3(at.x, prop->Top() + kMarkerOverProp, at.z));
        }
        PlayShapeChange(switchParticles, PlayerModel);
    }
}

void PlayerManager::DisableIDCanvas() {
    if (IDCanvas) IDCanvas->gameObject().SetActive(false);
}

void PlayerManager::TurnPlayerToMonster(int monsterIndex, bool val) {
    // The sign is tested before the cast, since -1 as size_t would be a huge index.
    if (monsterIndex >= 0 && static_cast<size_t>(monsterIndex) < MonsterMesh.size())
        Show(MonsterMesh[static_cast<size_t>(monsterIndex)], val);
    Show(PlayerModel, !val);
    Show(PlayerFace, !val);
    Show(YouMarker, false);
    PlayShapeChange(switchParticles, PlayerModel);
    DisableIDCanvas();
}

void PlayerManager::DestroyPlayer() {
    // The effect starts first, while PlayerModel still exists; the object goes 0.1 s later.
    PlayShapeChange(switchParticles, PlayerModel);
    engine::Object::Destroy(&gameObject(), 0.1f);
}

void PlayerManager::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Region")) return;
    PropsRegionHandler* region = other.GetComponent<PropsRegionHandler>();
    if (!region) return;
    const auto it = std::find(m_Regions.begin(), m_Regions.end(), region);
    // The second collider of the same character stops here, so OtherProps gets one entry per stay.
    if (it != m_Regions.end()) return;
    m_Regions.emplace_back(region);
    doHaveRegion = true;
    if (PropsManager* prop = CurrentProp()) region->OtherProps.emplace_back(prop);
}

void PlayerManager::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Region")) return;
    PropsRegionHandler* region = other.GetComponent<PropsRegionHandler>();
    if (!region) return;
    const auto it = std::find(m_Regions.begin(), m_Regions.end(), region);
    // If body and prop are both in a region, the first to leave removes it and the second finds
    // nothing here, so one entry is taken out for the one added.
    if (it == m_Regions.end()) return;
    m_Regions.erase(it);
    // Still inside another region (volumes that touch or overlap) is still inside a region.
    doHaveRegion = !m_Regions.empty();
    if (PropsManager* prop = CurrentProp()) region->RemoveFirst(prop);
}
