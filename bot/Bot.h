#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bot/AdWatcher.h"
#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/MenuPlayer.h"
#include "bot/PromptAnswerer.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bot {

// A stand-in for a person at the screen: it looks at what is shown and presses controls, moves the
// joystick and drags, with a person's pauses and now and then a person's mistakes. It never calls
// game code.
class Bot {
public:
    explicit Bot(uint64_t seed);

    // Looks and acts; call before each frame. dt is the real time since the last call.
    void Act(engine::Engine& engine, float dt);
    // A new scene came up: forget the plans made for the old one.
    void SceneChanged();
    // Plays the turn-over variant: chosen from the menu for every level.
    void PreferTurnOver(bool on) { m_Menus.PreferTurnOver(on); }

private:
    void OnEndPanel();
    void OnRolePanel();
    void OnHidePhase(float dt);
    void OnHunt(float dt);
    void OnTurnOver(float dt);
    void Steer(engine::Vector3 goal, engine::Vector3 pos);
    void Wait(float minSeconds, float maxSeconds);
    bool Chance(float p);
    float Uniform(float a, float b);
    int Pick(int count);
    void StopWalking();

    // A person's eyes take in the screen again some 100 ms after the last look, at once when a new
    // scene came up or the finger just went down or up; what they act on in between is that look.
    static constexpr float kLookEvery = 0.1f;
    bool TimeToLook(float dt);

    std::mt19937_64 m_Rng;
    AdWatcher m_Ads;
    MenuPlayer m_Menus;
    PromptAnswerer m_Prompts;
    BotEyes m_Eyes;
    BotHands m_Hands;
    float m_Pause = 0.0f;
    float m_SinceLook = 0.0f;
    bool m_LookNow = true;

    // per level
    float m_EndPanelFor = 0.0f;
    bool m_DoubleDecided = false;
    bool m_RoleDecided = false;
    float m_RolePanelFor = 0.0f;
    bool m_GoalChosen = false;
    std::optional<engine::Vector3> m_Goal;
    bool m_Arrived = false;
    bool m_HideDecided = false;
    float m_WalkFor = 0.0f;
    engine::Vector3 m_LastPos{0.0f};
    float m_SinceProgress = 0.0f;
    // hunting
    engine::Ref<engine::GameObject> m_Aim;  // empty once the prop is destroyed; Raw() is what was aimed at
    std::vector<engine::GameObject*> m_Tried;
    float m_RestFor = 0.0f;
    float m_AimFor = 0.0f;
    float m_DragSign = 1.0f;
    float m_LastError = 0.0f;
    engine::Vector2 m_DragAt{0.0f};
    engine::Vector2 m_Stroke{0.0f};
    float m_RestLength = 0.0f;
    float m_BestGauge = 0.0f;
    float m_HuntFor = 0.0f;
    // turn-over: how this person plays the level, and where they are in the cycle
    bool m_TurnOverPlanned = false;
    bool m_Careless = false;   // walks on whatever the others do
    float m_FreezeAt = 0.9f;   // gauge fill at which they stop, this cycle
    float m_Reaction = 0.0f;   // seconds from seeing the others freeze (or walk) to doing the same
    float m_Noticed = -1.0f;   // seconds since the change was seen; below 0: none to react to
    float m_LastGauge = 0.0f;
    bool m_Still = false;      // has stopped for this freeze
    bool m_PastDoor = false;
};

}  // namespace bot
