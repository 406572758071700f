#pragma once
#include <random>
#include <string>
#include <vector>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/PerLook.h"

namespace bot {

// The bot's way through the screens outside a level: the splash with its policy panel, the main
// menu and the selection screens. Like a person it reads before it taps, now and then looks at the
// characters or the monsters before it plays, buys a character once it can afford one and claims a
// monster that is waiting to be claimed.
class MenuPlayer {
public:
    // Acts on a menu screen if one is shown; false when none is (a level is on screen).
    bool Act(BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt);
    void SceneChanged();
    // Starts the turn-over variant from the menu instead of the hide level.
    void PreferTurnOver(bool on) { m_TurnOver = on; }

private:
    enum class Screen { None, Splash, Menu, Loading, FreeCoins, Characters, Monsters };
    enum class Plan { Leave, Choose, Buy, WatchAds, Claim };
    struct Entry {
        std::string name;
        const SeenButton* button = nullptr;
        bool locked = false;  // sold for coins
        int price = 0;
        bool ads = false;     // unlocked by ads
        bool ticked = false;  // the chosen one
        std::string status;   // monster screen: "Select", "Selected", "Unlocked"
    };

    // The screen shown, worked out once a look: asked every frame.
    Screen Which(const BotEyes& eyes);
    static Screen Find(const BotEyes& eyes);
    void OnSplash(BotEyes& eyes, BotHands& hands);
    void OnMenu(BotEyes& eyes, BotHands& hands);
    void OnFreeCoins(BotEyes& eyes, BotHands& hands);
    void OnCharacters(BotEyes& eyes, BotHands& hands);
    void OnMonsters(BotEyes& eyes, BotHands& hands);
    std::vector<Entry> CharacterEntries(const BotEyes& eyes) const;
    std::vector<Entry> MonsterEntries(const BotEyes& eyes) const;
    void PlanCharacters(const std::vector<Entry>& entries, int coins);
    void PlanMonsters(const std::vector<Entry>& entries);
    void Tap(BotHands& hands, const SeenButton& b, float minWait, float maxWait);
    void GiveUp(const std::string& goal);

    bool Chance(float p);
    float Uniform(float a, float b);
    int Pick(int count);
    void Wait(float minSeconds, float maxSeconds);

    std::mt19937_64* m_Rng = nullptr;
    bool m_TurnOver = false;
    float m_Pause = 0.0f;
    float m_OnScreenFor = 0.0f;
    Screen m_Last = Screen::None;
    PerLook<Screen> m_Which;

    // splash
    bool m_PolicyRead = false;
    // menu: the detours still to make before pressing start, decided once per visit of the menu
    bool m_MenuPlanned = false;
    std::vector<Screen> m_Detours;
    int m_CheapestSeen = 0;  // the lowest price seen on the character screen, 0 before a visit
    // selection screens
    bool m_Planned = false;
    Plan m_Plan = Plan::Leave;
    std::string m_Shown, m_Goal, m_Detour;
    int m_Steps = 0;
    bool m_Turned = false;
};

}  // namespace bot
