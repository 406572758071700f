/*
 * Takes a hide level from its introduction to the hunt. Awake binds the controls and creates the
 * level object, and Start lets the base class build the level, whose own introduction later starts
 * InstantiateAIPlayers. That routine stops for the choice of role and then branches on
 * isPlayerMonster: either a computer hider is revealed as the monster and the hide phase begins,
 * or the player's hider is removed and the player's monster is created. In the computer's hunt,
 * MonsterTargetIndex moves along ShuffledTargetPoints until the points run out, which ends the
 * level.
 */
#include "game/level/GamePlayHandler.h"

#include "engine/animation/Animator.h"
#include "engine/camera/OrbitCameraRig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Template.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/level/AIManager.h"
#include "game/level/LevelBase.h"
#include "game/level/MonsterAI.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerMonsterAI.h"
#include "game/level/UIManager.h"
#include "game/monetization/AdsManager.h"
#include "game/shell/DragRotateImage.h"
#include "game/shell/LookAtCamera.h"

using namespace engine;

namespace {
UIManager* UI() { return UIManager::Instance(); }
}  // namespace

LevelInterface* GamePlayHandler::Interface() const { return UI(); }

void GamePlayHandler::Awake() {
    Register(this);
    // The listeners hold a Ref and test it, so a click after this object is destroyed does
    // nothing.
    Ref<GamePlayHandler> self(this);
    for (auto& b : HideControls)
        if (b) b->onClick.AddListener([self] {
            if (self) self->HidePlayer();
        });
    for (auto& b : MonsterControls)
        if (b) b->onClick.AddListener([self] {
            if (self) self->BeTheMonster();
        });
    const int id = GameData::Instance().LevelID();
    // An index out of range or an empty entry is logged, and the level goes on with CurrentLevel
    // unset.
    if (id >= 0 && id < static_cast<int>(Levels.size()) && Levels[static_cast<size_t>(id)]) {
        GameObject* level = Object::Instantiate(*Levels[static_cast<size_t>(id)]);
        CurrentLevel = level->GetComponent<LevelBase>();
    } else {
        ContentError("no level object for level index " + std::to_string(id));
    }
    // Picks the entry in both MonsterTemplates and PlayerMonsters, so the two lists must keep the
    // same order.
    MonsterIndex = MonsterData::Instance().SelectedMonster;
}

void GamePlayHandler::Start() {
    StartGamePlayMusic();
    BuildLevel();
}

// ---- the introduction ----

Routine GamePlayHandler::InstantiateAIPlayers() {
    co_await SpawnAIPlayers();
    co_await WaitForSeconds(1.0f);

    SweepOut();
    ChoseRoleUI();
    co_await WaitForSeconds(0.1f);  // holds while the role panel keeps the time scale at 0

    // isPlayerMonster is settled by now, as the wait above ends after the role panel has closed.
    if (isPlayerMonster)
        co_await PlayerToMonster();
    else
        co_await AIToMonster();
    co_await WaitForSeconds(1.0f);

    SweepInShowingAIProps();
    if (!isPlayerMonster && _PlayerManager) {
        _PlayerManager->EnableRandomProp(true);
        _PlayerManager->DisableIDCanvas();
    }
    co_await WaitForSeconds(2.0f);

    // Ends the two seconds in which the hiders showed their props, before they are sent walking.
    ForEachAI([](AIManager& ai) { ai.EnableRandomProp(false); });
    UIManager* ui = UI();
    if (!isPlayerMonster && ui) {
        ui->TimerUI(true);
        ui->MobileUI(true);
        ui->HidingHelp(true);
    }
    // Does nothing for a hider; as the monster, the player loses the character that stood in the
    // introduction.
    RemovePlayer(isPlayerMonster);
    if (ui) ui->RestartButton(true);
    AssignTargetToAIPlayers();
    // A hiding player's introduction ends here; HidePlayer or another call of InstantiateMonster
    // opens the hunt.
    if (!isPlayerMonster) co_return;

    co_await WaitForSeconds(1.0f);
    ForEachAI([](AIManager& ai) { ai.InstantHide(); });
    // The interface pointer is raw, so it is fetched again after a wait instead of being carried
    // across it.
    if ((ui = UI())) {
        ui->MobileUI(true);
        // The monster does not hide: the movement controls' hide control stays off.
        for (auto& b : HideControls)
            if (b) b->gameObject().SetActive(false);
        co_await ui->WaitForAIToHide(3);
    }
    if ((ui = UI())) ui->MobileUI(false);
    InstantiatePlayerMonster();
}

void GamePlayHandler::ChoseRoleUI() {
    UIManager* ui = UI();
    if (ui) ui->RoleSelection();
    // Offers up to six props, entries 5 to 10 of the shuffled run; entry 0 is the one the player
    // already has. A prop without a button is passed over.
    for (size_t j = 5; j <= 10 && j < shuffledProps.size(); ++j) {
        const AllProps prop = shuffledProps[j];
        if (!ui) break;
        engine::Button* button = ui->ChooseRoleBtns(prop);
        if (!button) continue;
        Ref<GamePlayHandler> self(this);
        button->onClick.AddListener([self, prop] {
            // The prop changes in the callback, not on the click, so until that runs the player
            // keeps the earlier prop.
            AdsManager::ShowRewarded(
                [self, prop] {
                    if (!self) return;
                    if (self->_PlayerManager) self->_PlayerManager->PropType = prop;
                    if (UIManager* u = UI()) u->AbortRoleSelection();
                },
                "GamePlay_ChooseProp");
        });
    }
    Time::SetTimeScale(0.0f);
}

void GamePlayHandler::BeTheMonster() {
    Ref<GamePlayHandler> self(this);
    AdsManager::ShowRewarded(
        [self] {
            if (!self) return;
            // Set before the panel is closed, so the introduction finds the new role when it goes
            // on.
            self->isPlayerMonster = true;
            if (UIManager* u = UI()) u->AbortRoleSelection();
        },
        "BeTheMonster");
}

Routine GamePlayHandler::AIToMonster() {
    if (SelectedAIPlayers.empty()) co_return;
    const int r = Random::Range(0, static_cast<int>(SelectedAIPlayers.size()));
    Ref<GameObject> revealed = SelectedAIPlayers[static_cast<size_t>(r)];
    // Held as a Ref because it is used again after three seconds of waiting, when the hider may be
    // gone.
    Ref<AIManager> ai = revealed ? revealed->GetComponent<AIManager>() : nullptr;
    if (ai) ai->TurnAIToMonster(MonsterIndex, true);
    // Leaving the list before the props and targets are handed out keeps the revealed monster from
    // getting either.
    SelectedAIPlayers.erase(SelectedAIPlayers.begin() + r);
    // AllPlayers starts with the player's entry, so hider r has its stats at r + 1: for r = 2,
    // entry 3 goes. This holds while exactly one player character was spawned.
    if (static_cast<size_t>(r + 1) < AllPlayers.size()) AllPlayers.erase(AllPlayers.begin() + r + 1);
    co_await WaitForSeconds(0.5f);
    Sfx(ClipType::HunterStretch);
    co_await WaitForSeconds(2.5f);
    if (ai) ai->DestroyMonster();
}

Routine GamePlayHandler::PlayerToMonster() {
    if (_PlayerManager) _PlayerManager->TurnPlayerToMonster(MonsterIndex, true);
    // The player no longer counts among the hiders; characterIndex works here because the player's
    // stats were added first.
    if (characterIndex >= 0 && characterIndex < static_cast<int>(AllPlayers.size()))
        AllPlayers.erase(AllPlayers.begin() + characterIndex);
    co_await WaitForSeconds(0.5f);
    Sfx(ClipType::HunterStretch);
    co_await WaitForSeconds(2.5f);
}

void GamePlayHandler::RemovePlayer(bool val) {
    // SelectPlayer comes first because it also refreshes _PlayerManager, which the next line uses.
    if (!val || !SelectPlayer()) return;
    if (_PlayerManager) _PlayerManager->DestroyPlayer();
}

// ---- hide phase and hunt ----

void GamePlayHandler::SwitchPlayerToProps(bool val) {
    if (!SelectPlayer()) return;
    if (_PlayerManager) _PlayerManager->EnableRandomProp(val);
    if (UIManager* ui = UI()) ui->HideButton(val);
    if (val) Sfx(ClipType::SwitchToProps);
}

void GamePlayHandler::HidePlayer() {
    // Only a hider hides, and only once: a computer monster must not come into the monster role.
    if (isPlayerMonster || _MonsterAI) return;
    // The player turns into the prop before the monster exists. InstantiateMonster then sets
    // _MonsterAI, which blocks a second press.
    SwitchPlayerToProps(true);
    InstantiateMonster();
}

void GamePlayHandler::InstantiateMonster() {
    // Hide pressed early (or a walk too long for the countdown): no hider meets the monster as a person.
    ForEachAI([](AIManager& ai) { ai.FinishHiding(); });
    Sfx(ClipType::HuntBegin);
    if (UIManager* ui = UI()) {
        ui->TimerUI(false);
        ui->MobileUI(false);
        ui->HideButton(false);
        ui->RecordScreen(true);
        ui->HidingHelp(false);
    }
    const TemplateRef& tmpl = TemplateAt(MonsterTemplates, MonsterIndex, "monster");
    if (!tmpl) return;
    GameObject* monster = Object::Instantiate(*tmpl, PoseOf(MonsterSpawnPoint), MonsterParent.Get());
    _MonsterAI = monster->GetComponent<MonsterAI>();

    // Holds positions in MonsterTargetPoint, without repeats and at most MonsterMaxTries of them.
    ShuffledTargetPoints = GetRandomIndices(static_cast<int>(MonsterTargetPoint.size()), MonsterMaxTries);
    // A player without doHaveRegion is put on the monster's route: m is 2 or 3, so the third or
    // fourth stop becomes the character itself. With {5, 1, 4, 0} and m = 2, MonsterTargetPoint[4]
    // is overwritten. Four stops are required so that both values of m are valid.
    if (_PlayerManager && !_PlayerManager->doHaveRegion && ShuffledTargetPoints.size() >= 4 && CurrentCharacter) {
        const int m = Random::Range(2, 4);
        MonsterTargetPoint[static_cast<size_t>(ShuffledTargetPoints[static_cast<size_t>(m)])] = CurrentCharacter;
    }
    MonsterTargetIndex = 0;

    if (MonsterCamera) MonsterCamera->SetActive(true);
    if (OrbitRigObjects) OrbitRigObjects->SetActive(false);
    if (LookAtCamera* look = _LookAtCamera.Get()) {
        look->initialPos = CurrentCharacter;
        if (_MonsterAI) look->LookAtTarget = _MonsterAI->lookAtPoint;
        look->LerpToTaget(look->initialPos, look->targetPos, 1.0f);
    }
    // The monster stands still for its first second and gets its first target once the door has
    // opened.
    StartRoutine(MonsterEntry());
}

Routine GamePlayHandler::MonsterEntry() {
    co_await WaitForSeconds(1.0f);
    if (EntryDoor)
        if (Animator* anim = EntryDoor->GetComponent<Animator>()) anim->SetEnabled(true);
    Sfx(ClipType::DoorOpen);
    MonsterSetTarget();
}

// Sends the monster to its next stop, or ends the level as won when the tries or the points are
// used up. With 4 tries and 6 points, calls one to four each give a target and the fifth shows the
// end popup.
void GamePlayHandler::MonsterSetTarget() {
    MonsterAI* monster = _MonsterAI.Get();
    if (MonsterTargetIndex >= MonsterMaxTries ||
        MonsterTargetIndex >= static_cast<int>(ShuffledTargetPoints.size())) {
        if (monster) monster->canMove = false;
        if (UIManager* ui = UI()) ui->LevelEndPopup(true);
        return;
    }
    if (monster) {
        monster->canMove = true;
        const int point = ShuffledTargetPoints[static_cast<size_t>(MonsterTargetIndex)];
        // Two lookups: the index gives a shuffled position, and that position gives the object to
        // walk to.
        monster->OnTargetArrived(MonsterTargetPoint[static_cast<size_t>(point)]);
    }
    ++MonsterTargetIndex;
}

// The player's counterpart of InstantiateMonster: it switches the same parts of the interface but
// picks no target points, since the player does the searching.
void GamePlayHandler::InstantiatePlayerMonster() {
    UIManager* ui = UI();
    if (ui) ui->ScanUI();
    Sfx(ClipType::HuntBegin);
    if (ui) {
        ui->TimerUI(false);
        ui->MobileUI(false);
        ui->HideButton(false);
        ui->RecordScreen(true);
    }
    const TemplateRef& tmpl = TemplateAt(PlayerMonsters, MonsterIndex, "player monster");
    // The interface is already in its hunt state here, but without a template no monster appears
    // and the orbit rig stays on.
    if (!tmpl) return;
    GameObject* go = Object::Instantiate(*tmpl, PoseOf(PlayerMonsterSpawnPoint));
    PlayerMonster = go->GetComponent<PlayerMonsterAI>();
    if (PlayerMonster) PlayerMonster->CameraSettings(PlayerMonsterCamFOV);
    if (OrbitRigObjects) OrbitRigObjects->SetActive(false);
    // Dragging now turns the new monster, as the player's earlier character was removed in the
    // introduction.
    if (DragController) DragController->player = go;
}
