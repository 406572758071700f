/*
 * Tells the component registry how scene content fills the level's components: each declaration
 * ties a field name to a member, and some attach a check of the values. RegisterLevelComponents
 * makes all the declarations in one call. The checks share one convention: they return the first
 * broken rule as text, or an empty string when the values hold. The hiders' check also depends on
 * the director, whose prop range decides which shapes a hider must have.
 */
#include "game/level/LevelRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/Template.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/locomotion/EventRelay.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/shell/DragRotateImage.h"
#include "game/shell/LookAtCamera.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/TuningRegistration.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Monsters.h"
#include "game/level/AIManager.h"
#include "game/level/AITargetManager.h"
#include "game/level/CameraTarget.h"
#include "game/level/GamePlayHandler.h"
#include "game/level/LevelBase.h"
#include "game/level/LevelDirectorFields.h"
#include "game/level/MonsterAI.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level/PlayerStats.h"
#include "game/level/PlayerUIStats.h"
#include "game/level/PropsManager.h"
#include "game/level/PropsRegionHandler.h"

using engine::ComponentRegistry;

namespace {

// Lists the prop names in enum order, so a name's position equals its AllProps value. This counts
// on the values running from 0 to AllPropsCount - 1 without gaps; a prop added inside that range
// gets its name here with no further change.
std::vector<std::string> PropNames() {
    std::vector<std::string> names;
    for (int i = 0; i < AllPropsCount; ++i) names.emplace_back(ToString(static_cast<AllProps>(i)));
    return names;
}

std::string Num(size_t n) { return std::to_string(n); }

// The limits the director reads its scene values within; the first one broken is named.
std::string CheckDirector(GamePlayHandler& d) {
    // The role panel offers six props after the AI hiders' own.
    if (std::string problem = CheckAIHidersAndProps(d, 11); !problem.empty()) return problem;
    // Together with the next test this demands at least four MonsterTargetPoint entries. With 4
    // tries and 3 points this line passes and the next one answers "MonsterMaxTries 4 is more than
    // the 3 MonsterTargetPoint entries".
    if (d.MonsterMaxTries < 4) return "MonsterMaxTries must be at least 4, is " + std::to_string(d.MonsterMaxTries);
    if (d.MonsterMaxTries > static_cast<int>(d.MonsterTargetPoint.size()))
        return "MonsterMaxTries " + std::to_string(d.MonsterMaxTries) + " is more than the " +
               Num(d.MonsterTargetPoint.size()) + " MonsterTargetPoint entries";
    // The number of levels comes from the first game mode alone, so the game data must already
    // hold at least one mode when this check runs; front() has no meaning on an empty list.
    const size_t levels = static_cast<size_t>(GameData().m_Modes.front().MaxLevels);
    if (d.Levels.size() < levels) return "Levels needs " + Num(levels) + " level objects, has " + Num(d.Levels.size());
    // Spare level objects are allowed but may not be empty: with a MaxLevels of 10 and 12 entries
    // the count passes, and all 12 are still looked at.
    for (size_t i = 0; i < d.Levels.size(); ++i)
        if (!d.Levels[i]) return "Levels[" + Num(i) + "] is empty";
    if (std::string problem = CheckRosterTemplates(d); !problem.empty()) return problem;
    // Only the number of entries is tested here, one for each monster; an empty entry is not
    // reported by this line.
    if (d.PlayerMonsters.size() < static_cast<size_t>(MonsterCount))
        return "PlayerMonsters needs " + std::to_string(MonsterCount) + " entries, has " + Num(d.PlayerMonsters.size());
    return {};
}

// A hider must have a prop shape for every kind of the scene's range and a look for every monster.
template <class M>
std::string CheckHider(M& m, const char* what) {
    // M only has to offer MonsterMesh and PropsList, which lets PlayerManager and AIManager share
    // these rules. `what` opens the message and tells which kind of hider broke them.
    if (m.MonsterMesh.size() < static_cast<size_t>(MonsterCount))
        return std::string(what) + " needs MonsterMesh entries for all " + std::to_string(MonsterCount) + " monsters";
    // PropsList is indexed by AllProps value, and both ends of the director's range count: a range
    // of 3 to 5 needs filled entries 3, 4 and 5, so a list of at least six. Entries outside the
    // range may stay empty. The size is compared before the entry is read, so a short list is
    // reported instead of read past its end. When there is no director instance there is no range
    // to compare with, and the shapes go untested.
    if (GamePlayHandler* d = GamePlayHandler::Instance())
        for (int v = d->propStartingInd; v <= d->propEndingInd; ++v)
            if (static_cast<size_t>(v) >= m.PropsList.size() || !m.PropsList[static_cast<size_t>(v)])
                return std::string(what) + " has no prop shape for " + std::string(ToString(static_cast<AllProps>(v)));
    return {};
}

}  // namespace

void RegisterLevelComponents() {
    // Built once and passed to the three declarations with a prop field (PropsManager,
    // PlayerManager and AIManager), so content spells a prop the same way in each of them.
    const auto props = PropNames();
    // The pause panel's settings control declares itself; naming it links it in.
    [[maybe_unused]] const engine::ComponentType* settings = ComponentRegistry::Find(typeid(SettingsButton));

    // The kinds of _PropsType are written out by hand, unlike the prop names, so a kind added to
    // that enum needs its name added here too.
    ComponentRegistry::Declare<PropsManager>("PropsManager")
        .Enum("_PropsID", &PropsManager::_PropsID, props)
        .Enum("_PropsType", &PropsManager::_PropsType, {"PlayerProps", "AIProps", "DummyProps"});

    ComponentRegistry::Declare<AITargetManager>("AITargetManager")
        .Bool("isLastTarget", &AITargetManager::isLastTarget)
        .Point("NextTargets", &AITargetManager::NextTargets)
        .Validate([](AITargetManager& t) -> std::string {
            // Hiders' routes are chained through NextTargets, so a waypoint may be without
            // followers only if it is marked as a last target. A last target passes whether or not
            // it lists any.
            if (!t.isLastTarget && t.NextTargets.empty()) return "a waypoint that is no hiding place needs NextTargets";
            return {};
        });

    ComponentRegistry::Declare<PropsRegionHandler>("PropsRegionHandler")
        .Ref("RegionProps", &PropsRegionHandler::RegionProps)
        .Ref("OtherExpectedProps", &PropsRegionHandler::OtherExpectedProps)
        .String("HidingPlace", &PropsRegionHandler::HidingPlace)
        .Object("Glow", &PropsRegionHandler::Glow);

    ComponentRegistry::Declare<PlayerStats>("PlayerStats")
        .String("PID", &PlayerStats::PID)
        .Bool("CaughtStatus", &PlayerStats::CaughtStatus);

    // PID is a reference here, to the component that displays the id, while the field of the same
    // name in PlayerStats holds the id text itself.
    ComponentRegistry::Declare<PlayerUIStats>("PlayerUIStats")
        .Ref("PID", &PlayerUIStats::PID)
        .Ref("Emoji", &PlayerUIStats::Emoji);

    ComponentRegistry::Declare<LevelBase>("LevelBase").Int("CoinsReward", &LevelBase::CoinsReward);

    ComponentRegistry::Declare<CameraTarget>("CameraTarget").Ref("camEvents", &CameraTarget::camEvents);

    // The order of PropsList in the scene matters, because CheckHider looks shapes up by prop
    // value. The check is wrapped in a lambda to supply the label, so a failure reads "the
    // player's character has no prop shape for ...".
    ComponentRegistry::Declare<PlayerManager>("PlayerManager")
        .Object("PlayerModel", &PlayerManager::PlayerModel)
        .Object("PlayerFace", &PlayerManager::PlayerFace)
        .Ref("PlayerCollider", &PlayerManager::PlayerCollider)
        .Object("PropsList", &PlayerManager::PropsList)
        .Enum("PropType", &PlayerManager::PropType, props)
        .Template("switchParticles", &PlayerManager::switchParticles)
        .Ref("IDCanvas", &PlayerManager::IDCanvas)
        .String("P_ID", &PlayerManager::P_ID)
        .String("P_Photo", &PlayerManager::P_Photo)
        .Object("MonsterMesh", &PlayerManager::MonsterMesh)
        .Bool("caughtStatus", &PlayerManager::caughtStatus)
        .Object("YouMarker", &PlayerManager::YouMarker)
        .Validate([](PlayerManager& m) { return CheckHider(m, "the player's character"); });

    // Content uses other names for much the same data as the player's character (AI_ID for P_ID,
    // IDPhoto for P_Photo), but PropsList and MonsterMesh keep theirs, which the shared check
    // relies on.
    ComponentRegistry::Declare<AIManager>("AIManager")
        .Ref("AIControl", &AIManager::AIControl)
        .Object("AIPlayerModel", &AIManager::AIPlayerModel)
        .Object("AIPlayerFace", &AIManager::AIPlayerFace)
        .Ref("AIPlayerCollider", &AIManager::AIPlayerCollider)
        .Object("PropsList", &AIManager::PropsList)
        .Enum("PropType", &AIManager::PropType, props)
        .Template("switchParticles", &AIManager::switchParticles)
        .String("AI_ID", &AIManager::AI_ID)
        .Ref("IDCanvas", &AIManager::IDCanvas)
        .Ref("IDText", &AIManager::IDText)
        .String("IDPhoto", &AIManager::IDPhoto)
        .Object("MonsterMesh", &AIManager::MonsterMesh)
        .Bool("caughtStatus", &AIManager::caughtStatus)
        .Validate([](AIManager& m) { return CheckHider(m, "an AI hider"); });

    ComponentRegistry::Declare<MonsterAI>("MonsterAI")
        .Point("handTransform", &MonsterAI::handTransform)
        .Point("lookAtPoint", &MonsterAI::lookAtPoint);

    ComponentRegistry::Declare<PlayerMonsterAI>("PlayerMonsterAI")
        .Float("maxRaycastDistance", &PlayerMonsterAI::maxRaycastDistance)
        .Point("RaycastPoint", &PlayerMonsterAI::RaycastPoint)
        .Int("hitLayers", &PlayerMonsterAI::hitLayers)
        .Point("GrabObjectParent", &PlayerMonsterAI::GrabObjectParent)
        .Field("CustomForce", &PlayerMonsterAI::CustomForce)
        .Ref("m_camera", &PlayerMonsterAI::m_camera)
        .Point("lawnCamPos", &PlayerMonsterAI::lawnCamPos)
        .Float("TotalTimeToScan", &PlayerMonsterAI::TotalTimeToScan)
        .Float("keyTurnSpeed", &PlayerMonsterAI::keyTurnSpeed);

    // The level's cameras see as far as the memory's profile says.
    DeclarePerformanceAdapter();

    // The three fields are scene points, so these places are set by positioning objects in the
    // scene and not by typing coordinates.
    ComponentRegistry::Declare<LookAtCamera>("LookAtCamera")
        .Point("initialPos", &LookAtCamera::initialPos)
        .Point("targetPos", &LookAtCamera::targetPos)
        .Point("LookAtTarget", &LookAtCamera::LookAtTarget);

    using GPH = GamePlayHandler;
    // The declaration is kept in a variable because the helper below adds the shared director
    // fields to it and hands it back, and this director's own fields follow in the same chain.
    auto director = ComponentRegistry::Declare<GPH>("GamePlayHandler");
    // The last two names end in "()" because they are controls, written like those of the level
    // screens: each takes references to the scene's controls and keeps them in HideControls or
    // MonsterControls. CheckDirector is attached last and reads fields named in this chain, such
    // as MonsterMaxTries and PlayerMonsters, so renaming one here means changing its messages as
    // well.
    DeclareLevelDirectorFields(director)
        .Template("PlayerMonsters", &GPH::PlayerMonsters)
        .Point("PlayerMonsterSpawnPoint", &GPH::PlayerMonsterSpawnPoint)
        .Int("PlayerMonsterCamFOV", &GPH::PlayerMonsterCamFOV)
        .Point("MonsterTargetPoint", &GPH::MonsterTargetPoint)
        .Int("MonsterMaxTries", &GPH::MonsterMaxTries)
        .Object("EntryDoor", &GPH::EntryDoor)
        .Ref("DragController", &GPH::DragController)
        .Object("OrbitRigObjects", &GPH::OrbitRigObjects)
        .Object("MonsterCamera", &GPH::MonsterCamera)
        .Ref("_LookAtCamera", &GPH::_LookAtCamera)
        .Ref("HidePlayer()", &GPH::HideControls)
        .Ref("BeTheMonster()", &GPH::MonsterControls)
        .Validate(CheckDirector);
}
