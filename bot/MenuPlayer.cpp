/*
 * Plays the menu screens by reading what is visible and queueing taps. Act finds the current
 * screen, restarts the timing when it differs from the last one, sits out the pause and any
 * unfinished gesture, and then lets one screen handler make at most one gesture. The selection
 * screens build entries from the button paths, plan a goal once, and tap towards it over later
 * calls, with m_Shown holding the entry the bot believes is displayed. Act borrows the caller's
 * generator before anything random is drawn, so the random helpers depend on it having run.
 */
#include "bot/MenuPlayer.h"

#include <algorithm>
#include <charconv>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace bot {

namespace {

constexpr const char* kCharacterList = "CharacterSelectionPanel/Window/List/Content/";
constexpr const char* kMonsterList = "MonsterSelectionPanel/Window/List/";
constexpr int kMaxSteps = 20;  // taps on one screen before giving up on a plan

bool EndsWith(const std::string& s, const std::string& end) {
    // The length test comes first: with a shorter s the unsigned subtraction would wrap and
    // compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The text shown at a path ending, or "" when none is visible.
std::string TextAt(const std::string& pathEnd) {
    for (const auto& t : engine::UISystem::VisibleTexts())
        if (EndsWith(t.path, pathEnd)) return t.label;
    return {};
}

bool ImageAt(const std::string& pathEnd) {
    for (const auto& i : engine::UISystem::VisibleImages())
        if (EndsWith(i.path, pathEnd)) return true;
    return false;
}

int Number(const std::string& s, int fallback) {
    int v = fallback;
    // Reads the leading digits and ignores what follows, so "250 coins" gives 250. Empty text,
    // text that starts with no number and a number too large for int all give the fallback.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    return res.ec == std::errc() ? v : fallback;
}

// The list entry a button path names: ".../Content/PoliceMan" -> "PoliceMan".
std::string EntryName(const std::string& path, const char* list) {
    const size_t at = path.find(list);
    if (at == std::string::npos) return {};
    // Whatever follows the list prefix is the name, unless it holds another slash: a button nested
    // inside an entry gives "" and is skipped by the callers.
    const std::string rest = path.substr(at + std::string(list).size());
    return rest.find('/') == std::string::npos ? rest : std::string();
}

}  // namespace

bool MenuPlayer::Chance(float p) {
    return Uniform(0.0f, 1.0f) < p;
}
float MenuPlayer::Uniform(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(*m_Rng);
}
int MenuPlayer::Pick(int count) {
    // Gives an index from 0 to count - 1. The early 0 keeps the modulo from dividing by zero, but
    // it is no valid index into an empty list, so callers check for that first.
    return count <= 1 ? 0 : static_cast<int>((*m_Rng)() % static_cast<uint64_t>(count));
}
void MenuPlayer::Wait(float minSeconds, float maxSeconds) {
    m_Pause = Uniform(minSeconds, maxSeconds);
}

void MenuPlayer::Tap(BotHands& hands, const SeenButton& b, float minWait, float maxWait) {
    hands.Tap(b.Centre());
    // Counted against kMaxSteps; the count starts again with each new plan on a selection screen.
    ++m_Steps;
    Wait(minWait, maxWait);
}

void MenuPlayer::GiveUp(const std::string& goal) {
    // What the screen offers does not fit what was planned (or thought shown): go back to `goal`.
    m_Plan = Plan::Leave;
    m_Goal = goal;
    // With m_Shown empty it differs from the goal, so the handler's next turn taps the goal's
    // entry again instead of trusting what it believed was displayed.
    m_Shown.clear();
}

void MenuPlayer::SceneChanged() {
    m_Pause = 0.0f;
    m_OnScreenFor = 0.0f;
    // Makes the next menu screen count as new even if it is the same one as before. The cheapest
    // price seen and the turn-over preference are kept across scenes.
    m_Last = Screen::None;
    m_PolicyRead = false;
    m_MenuPlanned = false;
    m_Detours.clear();
    m_Planned = false;
}

MenuPlayer::Screen MenuPlayer::Which(const BotEyes& eyes) {
    return m_Which.Get(eyes, Find);
}

MenuPlayer::Screen MenuPlayer::Find(const BotEyes& eyes) {
    if (eyes.AnyImagePath("SplashUI")) return Screen::Splash;
    if (!eyes.AnyImagePath("MenuUI")) return Screen::None;
    // The panels are tested before the plain menu, because their paths contain "MenuUI" as well
    // and would otherwise be taken for it.
    if (eyes.AnyImagePath("MenuUI/LoadingPanel")) return Screen::Loading;
    if (eyes.AnyImagePath("MenuUI/FreeCoinsPanel")) return Screen::FreeCoins;
    if (eyes.AnyImagePath("MenuUI/CharacterSelectionPanel")) return Screen::Characters;
    if (eyes.AnyImagePath("MenuUI/MonsterSelectionPanel")) return Screen::Monsters;
    return Screen::Menu;
}

bool MenuPlayer::Act(BotEyes& eyes, BotHands& hands, std::mt19937_64& rng, float dt) {
    m_Rng = &rng;
    const Screen screen = Which(eyes);
    if (screen == Screen::None) return false;
    if (screen != m_Last) {
        // A new screen: look at it before touching anything.
        if (screen == Screen::Menu || screen == Screen::Loading) m_Planned = false;
        // m_MenuPlanned stays as it is, so coming back from a detour goes on with the detours left
        // and then the start button, rather than drawing new ones.
        m_Last = screen;
        m_OnScreenFor = 0.0f;
        Wait(0.4f, 1.0f);
    }
    m_OnScreenFor += dt;
    // The call that uses up the pause still does nothing. With a pause of 0.5 and dt 0.25, two
    // calls wait and the third may act. m_OnScreenFor keeps running meanwhile.
    if (m_Pause > 0.0f) {
        m_Pause -= dt;
        return true;
    }
    if (hands.Busy()) return true;
    switch (screen) {
        case Screen::Splash:
            OnSplash(eyes, hands);
            break;
        case Screen::Menu:
            OnMenu(eyes, hands);
            break;
        case Screen::FreeCoins:
            OnFreeCoins(eyes, hands);
            break;
        case Screen::Characters:
            OnCharacters(eyes, hands);
            break;
        case Screen::Monsters:
            OnMonsters(eyes, hands);
            break;
        case Screen::Loading:
        case Screen::None:
            break;
    }
    return true;
}

void MenuPlayer::OnSplash(BotEyes& eyes, BotHands& hands) {
    const SeenButton* accept = eyes.FindButton({"PPPanel", "Accept"});
    if (!accept) return;  // loading
    if (!m_PolicyRead) {
        // Reads the policy; now and then opens the full text first.
        m_PolicyRead = true;
        if (const SeenButton* visit = eyes.FindButton({"PPPanel", "Visit"}); visit && Chance(0.2f)) {
            Tap(hands, *visit, 1.0f, 2.5f);
            return;
        }
        Wait(1.0f, 3.0f);
        return;
    }
    // Comes on a later call than the reading. If the button is still there after the pause, it is
    // tapped again.
    Tap(hands, *accept, 0.5f, 1.0f);
}

void MenuPlayer::OnMenu(BotEyes& eyes, BotHands& hands) {
    if (m_OnScreenFor < 1.0f) return;  // the camera settles
    if (!m_MenuPlanned) {
        m_MenuPlanned = true;
        const int coins = Number(TextAt("CoinsBar/CoinsTxt"), 0);
        const bool canChoose = eyes.FindButton({"CharAndMons", "Characters"}) != nullptr;
        if (canChoose) {
            // Saved enough for the cheapest character seen so far: go shopping.
            const bool rich = m_CheapestSeen > 0 && coins >= m_CheapestSeen;
            // m_CheapestSeen is 0 until a locked character has been read, so until then the odds
            // stay at 0.3 however many coins there are. With a cheapest price of 300, 350 coins
            // raise them to 0.8.
            if (Chance(rich ? 0.8f : 0.3f)) m_Detours.push_back(Screen::Characters);
            if (Chance(0.25f)) m_Detours.push_back(Screen::Monsters);
            if (m_Detours.size() == 2 && Chance(0.5f)) std::swap(m_Detours[0], m_Detours[1]);
        }
        // Goes in front of the other detours, and does not depend on the selection buttons being
        // visible.
        if (Chance(0.06f)) m_Detours.insert(m_Detours.begin(), Screen::FreeCoins);
        Wait(0.3f, 1.2f);
        return;
    }
    while (!m_Detours.empty()) {
        const Screen next = m_Detours.front();
        // Removed before its button is looked up, so a detour whose button is not visible is
        // dropped and the next one is tried in the same call.
        m_Detours.erase(m_Detours.begin());
        const SeenButton* b = next == Screen::Characters ? eyes.FindButton({"CharAndMons", "Characters"})
                              : next == Screen::Monsters ? eyes.FindButton({"CharAndMons", "Monsters"})
                                                         : eyes.FindButton({"CoinsBar", "AddCoins"});
        if (b) {
            Tap(hands, *b, 0.6f, 1.2f);
            return;
        }
    }
    if (const SeenButton* start = eyes.FindButton({"MainPanel", m_TurnOver ? "TurnOverBtn" : "StartBtn"}))
        Tap(hands, *start, 1.0f, 2.0f);
}

void MenuPlayer::OnFreeCoins(BotEyes& eyes, BotHands& hands) {
    if (m_OnScreenFor < 0.8f) return;
    const SeenButton* watch = eyes.FindButton({"FreeCoinsPanel", "Watch"});
    const SeenButton* close = eyes.FindButton({"FreeCoinsPanel", "Close"});
    // An ad that did not come through leaves the panel open: close it then.
    if (watch && m_OnScreenFor < 4.0f && Chance(0.6f)) {
        // Time spent in this pause counts towards the 4 second limit. After a tap at 1.0 s the
        // panel is looked at again at about 2.5 to 3.5 s, and from 4 s on it is just closed.
        Tap(hands, *watch, 1.5f, 2.5f);
        return;
    }
    if (close) Tap(hands, *close, 0.5f, 1.0f);
}

std::vector<MenuPlayer::Entry> MenuPlayer::CharacterEntries(const BotEyes& eyes) const {
    std::vector<Entry> out;
    for (const SeenButton& b : eyes.Buttons()) {
        const std::string name = EntryName(b.path, kCharacterList);
        if (name.empty()) continue;
        Entry e;
        e.name = name;
        // Points into the eyes' own button list, so entries are rebuilt on every call and only
        // names are remembered between calls.
        e.button = &b;
        const std::string at = kCharacterList + name;
        e.locked = ImageAt(at + "/Lock");
        e.price = e.locked ? Number(TextAt(at + "/Lock/chPrice"), 0) : 0;
        e.ads = ImageAt(at + "/Ad");
        e.ticked = ImageAt(at + "/Tick");
        out.push_back(e);
    }
    return out;
}

void MenuPlayer::PlanCharacters(const std::vector<Entry>& entries, int coins) {
    m_Planned = true;
    m_Steps = 0;
    m_Turned = false;
    m_Detour.clear();
    m_Shown.clear();
    const Entry* cheapest = nullptr;
    std::vector<const Entry*> owned, ads, others;
    for (const Entry& e : entries) {
        if (e.ticked && m_Shown.empty()) m_Shown = e.name;  // the screen opens on the chosen one
        if (e.locked && (!cheapest || e.price < cheapest->price)) cheapest = &e;
        // Leaves out the ticked one, so choosing from this list always means a change of
        // character.
        if (!e.locked && !e.ads && !e.ticked) owned.push_back(&e);
        if (e.ads) ads.push_back(&e);
        if (e.locked || e.ads) others.push_back(&e);
    }
    if (cheapest) m_CheapestSeen = cheapest->price;
    // The default is to keep the ticked character. If none is ticked the goal stays empty, and
    // OnCharacters fills it in.
    m_Goal = m_Shown;
    m_Plan = Plan::Leave;
    // An affordable character is bought without a draw: with 500 coins and prices of 300 and 800,
    // the goal is the one at 300. Otherwise, with both other lists filled, choosing has a chance
    // of 0.45 and ads about 0.08 (0.55 times 0.15).
    if (cheapest && cheapest->price <= coins) {
        m_Plan = Plan::Buy;
        m_Goal = cheapest->name;
    } else if (!owned.empty() && Chance(0.45f)) {
        m_Plan = Plan::Choose;
        m_Goal = owned[static_cast<size_t>(Pick(static_cast<int>(owned.size())))]->name;
    } else if (!ads.empty() && Chance(0.15f)) {
        m_Plan = Plan::WatchAds;
        m_Goal = ads[static_cast<size_t>(Pick(static_cast<int>(ads.size())))]->name;
    }
    // Curious about one it cannot have yet.
    if (!others.empty() && Chance(0.3f))
        m_Detour = others[static_cast<size_t>(Pick(static_cast<int>(others.size())))]->name;
}

void MenuPlayer::OnCharacters(BotEyes& eyes, BotHands& hands) {
    if (m_OnScreenFor < 1.2f) return;  // the list scrolls into view
    const std::vector<Entry> entries = CharacterEntries(eyes);
    if (entries.empty()) return;
    const int coins = Number(TextAt("CoinsBar/CoinsTxt"), 0);
    if (!m_Planned) PlanCharacters(entries, coins);
    auto find = [&](const std::string& name) -> const Entry* {
        for (const Entry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    };
    auto chosen = [&]() -> std::string {
        for (const Entry& e : entries)
            if (e.ticked) return e.name;
        return entries.front().name;
    };
    // Without the plan test, GiveUp would clear m_Shown on every call past the limit, and the bot
    // would tap the goal's entry for ever.
    if (m_Steps > kMaxSteps && m_Plan != Plan::Leave) GiveUp(chosen());

    // Turns the model on the stage once in a while.
    if (!m_Turned && eyes.DragSurface() && Chance(0.2f)) {
        m_Turned = true;
        const engine::Rect r = *eyes.DragSurface();
        const engine::Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        // Feed plays this over two frames: down at the centre, then the move together with the
        // lift, so the drag is a single jump.
        hands.Press(c);
        hands.MoveTo(c + engine::Vector2(Uniform(-150.0f, 150.0f), Uniform(-30.0f, 30.0f)));
        hands.Lift();
        Wait(0.6f, 1.2f);
        return;
    }
    // Set when the draw fails too, so the 0.2 chance is taken once per plan and not on every call.
    m_Turned = true;

    if (!m_Detour.empty()) {
        const Entry* d = find(m_Detour);
        // Cleared before the tap, so the detour is tried once. It leaves m_Shown different from
        // the goal, which makes the next turn tap the goal's entry.
        m_Detour.clear();
        if (d && d->name != m_Shown) {
            m_Shown = d->name;
            Tap(hands, *d->button, 1.0f, 2.2f);
            return;
        }
    }
    // An entry can be gone from the list since the plan was made. After this line the goal is sure
    // to be listed, which the unchecked find calls below rely on.
    if (m_Goal.empty() || !find(m_Goal)) m_Goal = chosen();
    if (m_Shown != m_Goal) {
        m_Shown = m_Goal;
        Tap(hands, *find(m_Goal)->button, 0.7f, 1.5f);
        return;
    }
    const Entry& shown = *find(m_Shown);
    if (const SeenButton* buy = eyes.FindButton({"Actions", "CharBuyBtn"})) {
        // The plan stays Buy after the tap, so the button is tapped again for as long as the entry
        // still reads as locked and affordable, up to the step limit.
        if (m_Plan == Plan::Buy && coins >= shown.price && shown.locked) {
            Tap(hands, *buy, 0.8f, 1.5f);
        } else {
            GiveUp(chosen());
        }
        return;
    }
    if (const SeenButton* ad = eyes.FindButton({"Actions", "CharWatchAdCar"})) {
        if (m_Plan == Plan::WatchAds && shown.ads) {
            Tap(hands, *ad, 1.5f, 3.0f);  // the ad plays
        } else {
            GiveUp(chosen());
        }
        return;
    }
    if (const SeenButton* select = eyes.FindButton({"Actions", "CharSelectBtn"})) {
        if (m_Plan == Plan::Leave) {
            GiveUp(chosen());  // only looking: back to the chosen one
            return;
        }
        // Serves every plan but Leave, so a character just bought is also selected here once this
        // button takes the place of the buy button.
        Tap(hands, *select, 0.6f, 1.2f);
        return;
    }
    if (const SeenButton* next = eyes.FindButton({"Actions", "CharNextBtn"})) Tap(hands, *next, 0.8f, 1.5f);
}

std::vector<MenuPlayer::Entry> MenuPlayer::MonsterEntries(const BotEyes& eyes) const {
    std::vector<Entry> out;
    for (const SeenButton& b : eyes.Buttons()) {
        const std::string name = EntryName(b.path, kMonsterList);
        if (name.empty()) continue;
        Entry e;
        e.name = name;
        e.button = &b;
        // The status text is what the monster plan works from; locked, price and ads keep their
        // defaults here.
        e.status = TextAt(std::string(kMonsterList) + name + "/Status");
        e.ticked = ImageAt(std::string(kMonsterList) + name + "/Tick");
        out.push_back(e);
    }
    return out;
}

void MenuPlayer::PlanMonsters(const std::vector<Entry>& entries) {
    m_Planned = true;
    m_Steps = 0;
    m_Detour.clear();
    m_Shown.clear();
    std::vector<const Entry*> claimable, owned;
    for (const Entry& e : entries) {
        // The statuses are compared whole, since "Select" is also the beginning of "Selected".
        if (e.status == "Selected" && m_Shown.empty()) m_Shown = e.name;
        if (e.status == "Unlocked") claimable.push_back(&e);
        if (e.status == "Select") owned.push_back(&e);
    }
    if (m_Shown.empty() && !entries.empty()) m_Shown = entries.front().name;
    m_Goal = m_Shown;
    m_Plan = Plan::Leave;
    // With both lists filled this claims with a chance of 0.7, chooses with 0.15 (0.3 times 0.5)
    // and leaves things as they are with the other 0.15.
    if (!claimable.empty() && Chance(0.7f)) {
        m_Plan = Plan::Claim;
        m_Goal = claimable[static_cast<size_t>(Pick(static_cast<int>(claimable.size())))]->name;
    } else if (!owned.empty() && Chance(0.5f)) {
        m_Plan = Plan::Choose;
        m_Goal = owned[static_cast<size_t>(Pick(static_cast<int>(owned.size())))]->name;
    }
}

void MenuPlayer::OnMonsters(BotEyes& eyes, BotHands& hands) {
    if (m_OnScreenFor < 1.0f) return;
    const std::vector<Entry> entries = MonsterEntries(eyes);
    if (entries.empty()) return;
    if (!m_Planned) PlanMonsters(entries);
    auto find = [&](const std::string& name) -> const Entry* {
        for (const Entry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    };
    if (m_Steps > kMaxSteps && m_Plan != Plan::Leave) GiveUp(entries.front().name);
    if (m_Goal.empty() || !find(m_Goal)) m_Goal = entries.front().name;
    if (m_Shown != m_Goal) {
        m_Shown = m_Goal;
        Tap(hands, *find(m_Goal)->button, 0.7f, 1.5f);
        return;
    }
    if (const SeenButton* claim = eyes.FindButton({"Actions", "ClaimBtn"})) {
        if (m_Plan == Plan::Claim) {
            Tap(hands, *claim, 1.5f, 3.0f);  // the ad plays
        } else {
            // Not now: back to one that can hunt.
            std::string goal = entries.front().name;
            for (const Entry& e : entries)
                if (e.status == "Selected") goal = e.name;
            GiveUp(goal);
        }
        return;
    }
    // Tapped under any plan, Leave included, whereas the character screen first goes back to the
    // ticked entry.
    if (const SeenButton* select = eyes.FindButton({"Actions", "SelectBtn"})) Tap(hands, *select, 0.8f, 1.5f);
}

}  // namespace bot
