#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
class PlayerLocomotion;
class Text;
}  // namespace engine
class SQ_GameManager;
class SQ_UIManager;
class TurnOverMonster;

// What ends a turn-over level. While the AI hiders stand frozen the monster watches: a hider still
// in its body and moving is caught, and the player caught so loses. The player wins by reaching the
// exit before the countdown ends; once it has ended the monster hunts down every hider that walks
// about in its body, nearest first, and then the last hider whatever shape it takes. The player freezes into its prop and back with the freeze control.
class TurnOverRule : public engine::Component {
public:
    // The controls that freeze the player into its prop and bring it back to life.
    std::vector<engine::Ref<engine::Button>> FreezeControls;
    // The freeze control's label: what pressing it does next.
    engine::Ref<engine::Text> FreezeLabel;
    float playerPace = 1.5f;      // the player's walking speed in this level, m/s
    float watchDelay = 1.0f;      // seconds from the freeze until the monster looks
    float moveTolerance = 0.3f;   // ground speed (m/s) below which a hider stands still

    static TurnOverRule* Current();

    void ToggleFreeze();
    bool PlayerFrozen() const { return m_PlayerFrozen; }
    // The player has reached the level's exit.
    void ExitReached();
    // The countdown has run out and the monster hunts.
    bool Hunting() const { return m_Hunting; }
    bool PlayerCaught() const { return m_PlayerCaught; }

    void Awake() override;
    void Update() override;

private:
    struct Hider {
        engine::GameObject* object = nullptr;
        std::string pid;
        bool player = false;
        bool inBody = false;
        bool moving = false;
    };
    std::vector<Hider> Hiders() const;
    engine::PlayerLocomotion* PlayerControl() const;
    TurnOverMonster* Monster();
    bool LevelOver() const;
    void Watch(const std::vector<Hider>& hiders);
    void Hunt(const std::vector<Hider>& hiders);
    void Catch(const Hider& hider);
    void Eaten(const std::string& pid, bool player, engine::Ref<engine::GameObject> object);
    void LockPlayer();
    engine::Routine PlayerLost();

    engine::Ref<TurnOverMonster> m_Monster;
    bool m_PaceSet = false;
    bool m_PlayerFrozen = false;
    bool m_PlayerCaught = false;
    bool m_Hunting = false;
    bool m_CountdownSeen = false;
    float m_FrozenFor = 0.0f;
    std::vector<std::string> m_Caught;  // hiders caught or on their way to be eaten
    std::string m_LossWhy;              // why the player was caught, for the end panel
};
