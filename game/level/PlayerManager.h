#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/AllProps.h"

namespace engine {
class Canvas;
class CapsuleCollider;
class PlayerLocomotion;
class Template;
}  // namespace engine
class PropsManager;
class PropsRegionHandler;

// The player's hider: its body, its prop shapes and its monster looks.
class PlayerManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> PlayerModel;
    engine::Ref<engine::GameObject> PlayerFace;
    engine::Ref<engine::CapsuleCollider> PlayerCollider;
    engine::Ref<engine::PlayerLocomotion> m_Controller;
    std::vector<engine::Ref<engine::GameObject>> PropsList;  // indexed by AllProps value
    AllProps PropType = AllProps::Apple;
    std::shared_ptr<engine::Template> switchParticles;
    engine::Ref<engine::Canvas> IDCanvas;
    bool doHaveRegion = false;
    std::string P_ID = "YOU";
    std::string P_Photo;
    std::vector<engine::Ref<engine::GameObject>> MonsterMesh;  // indexed by monster number
    bool caughtStatus = false;
    // A small marker over the player's own prop, so the player finds itself while the camera moves.
    engine::Ref<engine::GameObject> YouMarker;
    // Height of the marker's centre over the top of the player's prop.
    static constexpr float kMarkerOverProp = 0.35f;

    void EnableRandomProp(bool val);
    void DisableIDCanvas();
    void TurnPlayerToMonster(int monsterIndex, bool val);
    void DestroyPlayer();
    void AssignProps(AllProps propType) { PropType = propType; }
    // The PropsManager of the current prop shape, or null.
    PropsManager* CurrentProp() const;

    void Awake() override;
    void Start() override;
    static constexpr engine::ContactFilter kReactsTo{.triggersFromTag = "Region", .collisionsFromTag = {}};
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Regions the character is in. Its body and its prop shape each meet a volume; the character
    // counts once, from the first of them coming in until the first going out.
    std::vector<engine::Ref<PropsRegionHandler>> m_Regions;
};
