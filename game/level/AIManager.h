#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/level/AllProps.h"

namespace engine {
class AILocomotion;
class Canvas;
class CapsuleCollider;
class Template;
class Text;
}  // namespace engine
class AITargetManager;
class PropsManager;

// A computer-controlled hider: walks its waypoint chain and turns into its prop at the end.
class AIManager : public engine::Component {
public:
    engine::Ref<engine::AILocomotion> AIControl;
    engine::Ref<engine::GameObject> AIPlayerModel;
    engine::Ref<engine::GameObject> AIPlayerFace;
    engine::Ref<engine::CapsuleCollider> AIPlayerCollider;
    engine::Ref<AITargetManager> AITarget;
    std::vector<engine::Ref<engine::GameObject>> PropsList;  // indexed by AllProps value
    AllProps PropType = AllProps::Apple;
    std::shared_ptr<engine::Template> switchParticles;
    std::string AI_ID;
    engine::Ref<engine::Canvas> IDCanvas;
    engine::Ref<engine::Text> IDText;
    std::string IDPhoto;
    std::vector<engine::Ref<engine::GameObject>> MonsterMesh;  // indexed by monster number
    bool caughtStatus = false;

    void EnableRandomProp(bool val);
    void DisableIDCanvas(bool val);
    void TurnAIToMonster(int monsterIndex, bool val);
    void DestroyMonster();
    void AssignProps(AllProps propType) { PropType = propType; }
    void AssignAIID(const std::string& id);
    void SetTarget(const engine::Ref<engine::GameObject>& target);
    void OnTargetArrived();
    void InstantHide();
    // The hunt is starting: a hider still on its way goes straight to its hiding place as its prop.
    void FinishHiding();
    void SwitchRoutine();
    PropsManager* CurrentProp() const;

    void Awake() override;
    void Start() override;

private:
    engine::Routine ShowAndHideRoutine();
    // One of the current waypoint's next waypoints, or empty.
    engine::Ref<engine::GameObject> ChooseNextTarget() const;
    void HideHere();
    int m_ArrivedListener = 0;
    // The shape object CurrentProp last looked at and the PropsManager found on it (asked every frame).
    mutable const engine::GameObject* m_PropOf = nullptr;
    mutable engine::Ref<PropsManager> m_Prop;
};
