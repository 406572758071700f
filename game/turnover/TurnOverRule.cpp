/*
 * Decides frame by frame whether a hider is caught, and carries the catch through to the end
 * panel. Update takes a fresh list from Hiders and passes it to Watch during a freeze or to Hunt
 * after the countdown; both pick one hider for Catch, which sends the monster, whose call-back
 * lands in Eaten. ExitReached is the winning way out, PlayerLost the losing one. m_Caught keeps a
 * hider from being taken twice, and LevelOver stops the exit, the freeze control and further
 * catches once the player is caught or the level completed.
 */
#include "game/turnover/TurnOverRule.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/locomotion/AILocomotion.h"
#include "engine/locomotion/PlayerLocomotion.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/level/AIManager.h"
#include "game/level/PlayerManager.h"
#include "game/level/PlayerStats.h"
#include "game/turnover/SQ_GameManager.h"
#include "game/turnover/SQ_UIManager.h"
#include "game/turnover/TurnOverMonster.h"

using namespace engine;

namespace {

bool Shown(const Ref<GameObject>& part) { return part && part->activeSelf(); }

}  // namespace

TurnOverRule* TurnOverRule::Current() { return Engine::Get().FindObjectOfType<TurnOverRule>(); }

void TurnOverRule::Awake() {
    // The listener holds a Ref, not a bare pointer, so a press after this rule is gone does
    // nothing.
    for (const auto& ref : FreezeControls)
        if (Button* b = ref.Get())
            b->onClick.AddListener([self = Ref<TurnOverRule>(this)] {
                if (TurnOverRule* rule = self.Get()) rule->ToggleFreeze();
            });
}

PlayerLocomotion* TurnOverRule::PlayerControl() const {
    SQ_GameManager* director = SQ_GameManager::Instance();
    GameObject* me = director ? director->CurrentCharacter.Get() : nullptr;
    return me ? me->GetComponentInChildren<PlayerLocomotion>(true) : nullptr;
}

// Searches again on each call until a monster is found, so one that comes in late is still picked
// up.
TurnOverMonster* TurnOverRule::Monster() {
    if (!m_Monster) m_Monster = Engine::Get().FindObjectOfType<TurnOverMonster>();
    return m_Monster.Get();
}

bool TurnOverRule::LevelOver() const {
    const SQ_UIManager* ui = SQ_UIManager::Instance();
    return m_PlayerCaught || (ui && ui->levelCompleted);
}

void TurnOverRule::ToggleFreeze() {
    SQ_GameManager* director = SQ_GameManager::Instance();
    if (!director || LevelOver()) return;
    m_PlayerFrozen = !m_PlayerFrozen;
    director->SwitchPlayerToProps(m_PlayerFrozen);
    // A prop does not walk: the stick lets go and the character stays put until it is back.
    if (PlayerLocomotion* control = PlayerControl()) control->SetEnabled(!m_PlayerFrozen);
    if (Text* label = FreezeLabel.Get()) label->text = m_PlayerFrozen ? "MOVE" : "FREEZE";
    if (SQ_UIManager* ui = SQ_UIManager::Instance(); ui && m_PlayerFrozen)
        if (Joystick* stick = ui->joyStick.Get()) stick->Release();
}

// An arrival is ignored once the level is over or the hunt has begun, so a player who is late by
// then can no longer win here.
void TurnOverRule::ExitReached() {
    SQ_UIManager* ui = SQ_UIManager::Instance();
    if (!ui || LevelOver() || m_Hunting) return;
    // The time left as the countdown shows it, and how the others fared so far.
    const int left = static_cast<int>(std::floor(ui->countdownTime));
    int others = 0, caught = 0;
    if (const SQ_GameManager* director = SQ_GameManager::Instance())
        for (const auto& record : director->AllPlayers)
            if (record && record->PID != "YOU") {
                ++others;
                // Adds 1 for a record marked as caught. Eaten sets that mark after the meal, so a
                // hider still being chased is not yet counted.
                caught += record->CaughtStatus;
            }
    // The time was rounded down: 12.7 reads as 12 s to spare, while 0.4 becomes 0 and gives the
    // "just in time" line.
    std::string why = left > 0 ? "You reached the exit with " + std::to_string(left) + " s to spare."
                               : "You reached the exit just in time.";
    if (others > 0)
        why += caught == 0 ? "\nThe monster caught none of the " + std::to_string(others) + " others."
                           : "\nThe monster caught " + std::to_string(caught) + " of the " + std::to_string(others) +
                                 " others moving in a freeze.";
    ui->ExplainEnd(std::move(why));
    ui->LevelEndPopup(true);
}

// Takes a snapshot good for this frame alone, as it holds bare object pointers. A hider in prop
// shape has inBody and moving false, so Watch passes it over. An AI that is destroyed or has no
// AIManager is left out.
std::vector<TurnOverRule::Hider> TurnOverRule::Hiders() const {
    std::vector<Hider> out;
    SQ_GameManager* director = SQ_GameManager::Instance();
    if (!director) return out;
    if (GameObject* me = director->CurrentCharacter.Get()) {
        const PlayerLocomotion* control = PlayerControl();
        out.push_back({me, "YOU", true, !m_PlayerFrozen,
                       !m_PlayerFrozen && control && control->AnimationSpeed() > moveTolerance});
    }
    for (const auto& ref : director->SelectedAIPlayers) {
        GameObject* go = ref.Get();
        AIManager* ai = go ? go->GetComponent<AIManager>() : nullptr;
        if (!ai) continue;
        const bool body = Shown(ai->AIPlayerModel);
        const AILocomotion* walk = ai->AIControl.Get();
        out.push_back({go, ai->AI_ID, false, body, body && walk && walk->AnimationSpeed() > moveTolerance});
    }
    return out;
}

void TurnOverRule::Update() {
    SQ_GameManager* director = SQ_GameManager::Instance();
    SQ_UIManager* ui = SQ_UIManager::Instance();
    if (!director || !ui) return;
    // The character may not be there in the first frames, so this is tried until its locomotion is
    // found, and then not again.
    if (!m_PaceSet)
        if (PlayerLocomotion* control = PlayerControl()) {
            control->moveSpeed = playerPace;
            m_PaceSet = true;
        }
    if (LevelOver()) return;

    // A clock that has not started can look just like one that has run out, so the hunt waits
    // until the timer has been seen running.
    if (ui->isTimerRunning) m_CountdownSeen = true;
    if (m_CountdownSeen && !m_Hunting && !ui->isTimerRunning && ui->countdownTime <= 0.0f) {
        m_Hunting = true;
        ui->StartRoutine(ui->WaitForAIToHide(0));  // "Hunt Begins"
    }
    const bool frozen = director->turnOverTimeReached;
    // Starts again from zero with each freeze: with a watchDelay of 1.0 a hider has the first
    // second to come to a stop.
    m_FrozenFor = frozen ? m_FrozenFor + engine::Time::deltaTime() : 0.0f;
    if (TurnOverMonster* monster = Monster()) monster->Watch(frozen || m_Hunting);

    const std::vector<Hider> hiders = Hiders();
    if (m_Hunting)
        Hunt(hiders);
    else if (frozen && m_FrozenFor >= watchDelay)
        Watch(hiders);
}

// At most one hider is passed on per frame. Catch refuses while the monster is busy, and a hider
// still moving is tried again in the next frame.
void TurnOverRule::Watch(const std::vector<Hider>& hiders) {
    // The player first: the monster goes for the one the level is about.
    for (const Hider& h : hiders)
        if (h.player && h.moving) return Catch(h);
    for (const Hider& h : hiders)
        if (h.moving) return Catch(h);
}

void TurnOverRule::Hunt(const std::vector<Hider>& hiders) {
    TurnOverMonster* monster = Monster();
    if (monster && monster->Busy()) return;
    const Hider* best = nullptr;
    float bestDistance = 0.0f;
    bool aiLeft = false;
    for (const Hider& h : hiders) {
        if (std::find(m_Caught.begin(), m_Caught.end(), h.pid) != m_Caught.end()) continue;
        // Set before the body test: an AI hiding as a prop still counts as left, and so keeps a
        // player in prop shape from being taken yet.
        if (!h.player) aiLeft = true;
        if (!h.inBody) continue;
        // With hiders at 6 m and 4 m the second replaces the first. Without a monster the
        // distances are all 0, and the first hider in its body is taken.
        const float d = monster ? glm::length(h.object->transform().position() - monster->transform().position()) : 0.0f;
        if (!best || d < bestDistance) {
            best = &h;
            bestDistance = d;
        }
    }
    if (!best && !aiLeft)  // the last hider is found whatever shape it takes
        for (const Hider& h : hiders)
            if (h.player) best = &h;
    if (best) Catch(*best);
}

void TurnOverRule::Catch(const Hider& hider) {
    if (std::find(m_Caught.begin(), m_Caught.end(), hider.pid) != m_Caught.end()) return;
    TurnOverMonster* monster = Monster();
    if (monster && monster->Busy()) return;
    // Entered as the monster sets out, not after the meal, so that later frames skip this hider.
    // The busy test has to come first: a hider entered here but not sent for would be skipped
    // without being eaten.
    m_Caught.push_back(hider.pid);
    if (hider.player) {
        m_PlayerCaught = true;
        // What the end panel tells a newcomer: what gave them away and what to do next time.
        m_LossWhy = m_Hunting ? "Time ran out before you reached the exit, and the monster hunted everyone down.\n"
                                "Walk for the exit while the red gauge fills."
                              : "The monster turned round and saw you move.\n"
                                "When the red gauge is full, stand still or press FREEZE until the others walk again.";
        LockPlayer();
    } else if (AIManager* ai = hider.object->GetComponent<AIManager>()) {
        if (AILocomotion* walk = ai->AIControl.Get()) walk->Stop();
    }
    // The chase can last many frames, so the call-back copies the id and holds Refs; the Hider it
    // was made from is gone by then.
    auto eaten = [self = Ref<TurnOverRule>(this), pid = hider.pid, player = hider.player,
                  object = Ref<GameObject>(hider.object)] {
        if (TurnOverRule* rule = self.Get()) rule->Eaten(pid, player, object);
    };
    if (monster)
        monster->GoFor(hider.object, eaten);
    else
        eaten();
}

void TurnOverRule::LockPlayer() {
    if (PlayerLocomotion* control = PlayerControl()) control->SetEnabled(false);
    if (SQ_UIManager* ui = SQ_UIManager::Instance()) {
        if (Joystick* stick = ui->joyStick.Get()) stick->Release();
        ui->MobileUI(false);
    }
}

Routine TurnOverRule::PlayerLost() {
    co_await WaitForSeconds(1.0f);  // the popup is read first
    // Looked up only after the wait, since the screen may have gone in that second.
    if (SQ_UIManager* ui = SQ_UIManager::Instance()) {
        ui->ExplainEnd(m_LossWhy);
        ui->LevelEndPopup(false);
    }
}

void TurnOverRule::Eaten(const std::string& pid, bool player, Ref<GameObject> object) {
    SQ_GameManager* director = SQ_GameManager::Instance();
    SQ_UIManager* ui = SQ_UIManager::Instance();
    // Marked before the screen is told, so that PlayerDiscovered already finds the hider's record
    // as caught.
    if (director)
        for (const auto& record : director->AllPlayers)
            if (record && record->PID == pid) record->CaughtStatus = true;
    if (ui) ui->PlayerDiscovered(pid);
    if (player) {
        if (GameObject* me = object.Get())
            if (PlayerManager* pm = me->GetComponent<PlayerManager>()) pm->caughtStatus = true;
        // The player's object stays in the scene while the end panel is on its way. An AI's object
        // is destroyed below, and Hiders then leaves it out.
        StartRoutine(PlayerLost());
        return;
    }
    if (GameObject* go = object.Get()) {
        if (AIManager* ai = go->GetComponent<AIManager>()) ai->caughtStatus = true;
        Object::Destroy(go);
    }
}
