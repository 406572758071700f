/*
 * Runs the character screen: browsing, unlocking with coins or ads, and choosing. Screen entries
 * and the roster in CharactersData are matched by index, and m_SelectedChar is the entry on show,
 * which need not be chosen yet. ShowCharacter changes it, and UpdateCharacter swaps the models and
 * decides which action buttons appear. A purchase and a last ad both unlock the entry and end in
 * SelectCharacterNow, which adds it to the chosen ones, saves and refreshes the screen; after an
 * ad this waits a moment, guarded by m_UnlockSettling.
 */
#include "game/shell/CharacterSelection.h"

#include <algorithm>
#include <utility>

#include "engine/core/ClampedInt.h"
#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/CharactersData.h"
#include "game/data/GameConstants.h"
#include "game/data/GameData.h"
#include "game/monetization/AdsManager.h"
#include "game/shell/DisplayCharacterData.h"
#include "game/shell/MainMenuHandler.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}

template <class W>
void ShowWidget(const engine::Ref<W>& w, bool on) {
    if (W* widget = w.Get()) widget->gameObject().SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, std::string value) {
    if (engine::Text* text = t.Get()) text->text = std::move(value);
}

// Points into the roster itself, so a change made through it is a change to the data that is
// saved. Null for an index outside the roster.
CharacterUnlockng* RosterEntry(std::int32_t i) {
    auto& all = CharactersData::Instance().AllCharacter;
    return i >= 0 && i < static_cast<std::int32_t>(all.size()) ? &all[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const std::vector<std::string>& CharacterSelection::ControlNames() {
    static const std::vector<std::string> names{"OpenSelection()"};
    return names;
}

std::vector<CharacterSelection::ButtonRef> CharacterSelection::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

// Replaces the earlier list for this control. Awake reads the map to add the listeners, so
// bindings have to be in place by then.
void CharacterSelection::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = std::move(buttons);
}

void CharacterSelection::Awake() {
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get())
                b->onClick.AddListener([self = engine::Ref<CharacterSelection>(this), control = control] {
                    CharacterSelection* s = self.Get();
                    if (s && control == "OpenSelection()") s->OpenSelection();
                });
}

// Null for an index out of range as well as for a slot whose object is missing, so callers need
// only one check.
DisplayCharacterData* CharacterSelection::Entry(std::int32_t i) const {
    return i >= 0 && i < static_cast<std::int32_t>(AllCharacters.size()) ? AllCharacters[static_cast<size_t>(i)].Get()
                                                                         : nullptr;
}

std::int32_t CharacterSelection::PriceOf(std::int32_t i) const {
    const DisplayCharacterData* e = Entry(i);
    return e ? e->CharData.Price : 0;
}

void CharacterSelection::Start() {
    // Needs at least one chosen character, as front is not defined on an empty list.
    m_SelectedChar = CharactersData::Instance().SelectedCharacters.front();
    SetUp();
}

void CharacterSelection::SetUp() {
    CharactersData& roster = CharactersData::Instance();
    // Here m_LastSelectedChar is a position in the list of chosen characters and must lie within
    // it; ShowCharacter later keeps a roster index in it.
    m_SelectedChar = roster.SelectedCharacters[static_cast<size_t>(m_LastSelectedChar)];
    if (DisplayCharacterData* e = Entry(m_SelectedChar)) Show(e->Model, true);
    RefreshList();

    // Each listener captures its own j, the index shared by screen entry and roster. Listeners are
    // added without removing earlier ones, so this setup belongs in a single run.
    for (std::int32_t j = 0; j < static_cast<std::int32_t>(AllCharacters.size()); ++j)
        if (DisplayCharacterData* e = Entry(j))
            if (engine::Button* b = e->Btn.Get())
                b->onClick.AddListener([self = engine::Ref<CharacterSelection>(this), j] {
                    if (CharacterSelection* s = self.Get()) s->ShowCharacter(j);
                });
    auto wire = [this](const ButtonRef& ref, void (CharacterSelection::*action)()) {
        if (engine::Button* b = ref.Get())
            b->onClick.AddListener([self = engine::Ref<CharacterSelection>(this), action] {
                if (CharacterSelection* s = self.Get()) (s->*action)();
            });
    };
    wire(CharWatchAdCar, &CharacterSelection::WatchAdForCharacter);
    wire(CharBuyBtn, &CharacterSelection::BuyCharacter);
    wire(CharSelectBtn, &CharacterSelection::SelectCharacterNow);
    wire(CharNextBtn, &CharacterSelection::Confirm);
    // The character on show at the start is already chosen, so only the button to go on is
    // visible.
    ShowWidget(CharWatchAdCar, false);
    ShowWidget(CharBuyBtn, false);
    ShowWidget(CharSelectBtn, false);
    ShowWidget(CharNextBtn, true);

    SetText(CharBuyingCostTxt, std::to_string(PriceOf(m_SelectedChar)));
}

void CharacterSelection::RefreshList() {
    CharactersData& roster = CharactersData::Instance();
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(AllCharacters.size()); ++i) {
        DisplayCharacterData* e = Entry(i);
        const CharacterUnlockng* c = RosterEntry(i);
        if (!e || !c) continue;
        if (c->Unlocked) {
            Show(e->Lock, false);
            Show(e->Ad, false);
        } else {
            // A locked entry shows either the lock or the ad badge, depending on how it is
            // unlocked, never both.
            Show(e->Lock, !c->UnlockOnAd);
            Show(e->Ad, c->UnlockOnAd);
            SetText(e->chPrice, std::to_string(e->CharData.Price));
            SetText(e->adCount, roster.GetRewardStatus(i));
        }
        Show(e->Tick, false);
    }
    // Runs after every tick handled above has been cleared, so a character that dropped out of the
    // chosen ones loses its tick.
    for (std::int32_t chosen : roster.SelectedCharacters)
        if (DisplayCharacterData* e = Entry(chosen)) Show(e->Tick, true);
}

void CharacterSelection::ShowCharacter(std::int32_t j) {
    if (j == m_SelectedChar) return;
    // Kept so that UpdateCharacter knows which model to hide.
    m_LastSelectedChar = m_SelectedChar;
    m_SelectedChar = j;
    UpdateCharacter();
}

void CharacterSelection::UpdateCharacter() {
    // Hiding comes before showing: if both indexes are the same, the model still ends up visible.
    if (DisplayCharacterData* last = Entry(m_LastSelectedChar)) Show(last->Model, false);
    if (DisplayCharacterData* shown = Entry(m_SelectedChar)) Show(shown->Model, true);

    CharactersData& roster = CharactersData::Instance();
    const CharacterUnlockng* c = RosterEntry(m_SelectedChar);
    if (!c) return;
    // A locked character gets the ad or the buy button. One that is unlocked with no ads left gets
    // the select button until it is among the chosen, then the button to go on.
    const bool owned = c->Unlocked && c->LeftAdCount <= 0;
    const bool choosable = c->Unlocked && !roster.Contains(m_SelectedChar);
    // Merely browsing to an owned character makes it the playable one, before any button is
    // pressed.
    if (owned) CharactersData::SelectedPlayableCharacter = m_SelectedChar;

    ShowWidget(CharWatchAdCar, !owned && c->UnlockOnAd);
    ShowWidget(CharBuyBtn, !owned && !c->UnlockOnAd);
    ShowWidget(CharSelectBtn, choosable);
    ShowWidget(CharNextBtn, owned && !choosable);

    SetText(CharAdCountText, roster.GetRewardStatus(m_SelectedChar));
    SetText(CharBuyingCostTxt, std::to_string(PriceOf(m_SelectedChar)));
}

void CharacterSelection::SelectCharacterNow() {
    CharactersData& roster = CharactersData::Instance();
    const auto n = static_cast<std::int32_t>(roster.SelectedCharacters.size());
    const std::int32_t m = GameConstants::Char_MaxSelectedCount;
    // The size was read before the list changes, so at most one of these calls runs: with a limit
    // of 3 and 2 chosen, AddAtFirst runs, and a third entry it adds does not trigger Insert as
    // well.
    if (n < m) roster.AddAtFirst(m_SelectedChar);
    if (n == m) roster.Insert(m_SelectedChar);
    CharactersData::Save();

    // The choice affects both the ticks in the list and the buttons for the entry on show, so both
    // are redrawn.
    RefreshList();
    UpdateCharacter();
}

void CharacterSelection::BuyCharacter() {
    GameData& data = GameData::Instance();
    const std::int32_t price = PriceOf(m_SelectedChar);
    MainMenuHandler* menu = MainMenuHandler::Instance();
    // Having exactly the price is enough: 100 coins buy a character at 100, while 99 bring up the
    // shortfall and change nothing.
    if (data.Coins < price) {
        if (menu) menu->ShowCoinsShortfall(price);
        return;
    }
    {
        // The coins and the character they bought reach the store together, or neither does.
        engine::PlayerPrefs::Transaction together;
        data.Coins = engine::SubClamped(data.Coins, price);
        GameData::Save();
        CharactersData::Instance().Unlock(m_SelectedChar);
        CharactersData::Save();
        // Called inside the transaction so that the choice is saved along with the purchase.
        SelectCharacterNow();
    }
    if (menu) menu->UpdateCoins();
}

void CharacterSelection::WatchAdForCharacter() {
    // While an unlock settles the control is still on screen: it must not sell a second ad.
    if (m_UnlockSettling) return;
    AdsManager::ShowRewarded(
        [self = engine::Ref<CharacterSelection>(this)] {
            CharacterSelection* s = self.Get();
            if (!s) return;
            CharactersData& roster = CharactersData::Instance();
            CharacterUnlockng* c = RosterEntry(s->m_SelectedChar);
            // Checked when the reward arrives, since the entry on show and its remaining ads can
            // differ from when the ad was requested.
            if (!c || s->m_UnlockSettling || c->LeftAdCount <= 0) return;
            c->LeftAdCount -= 1;
            // With 3 ads left, the first two rewards only save and update the count; the third
            // goes on to the unlock.
            if (c->LeftAdCount > 0) {
                CharactersData::Save();
                if (DisplayCharacterData* e = s->Entry(s->m_SelectedChar))
                    SetText(e->adCount, roster.GetRewardStatus(s->m_SelectedChar));
                return;
            }
            // The last ad and the unlock it earned are one save.
            roster.Unlock(s->m_SelectedChar);
            CharactersData::Save();
            // Set before the routine starts, so further ad requests and rewards are turned away
            // until SelectAfter clears it.
            s->m_UnlockSettling = true;
            s->StartRoutine(s->SelectAfter(s->m_SelectedChar, 0.3f));
        },
        "MainMenu_CharacterUnlock");
}

engine::Routine CharacterSelection::SelectAfter(std::int32_t unlocked, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Another entry tapped meanwhile would be chosen in its place, owned or not.
    if (m_SelectedChar != unlocked) ShowCharacter(unlocked);
    m_UnlockSettling = false;
    // Acts on whatever m_SelectedChar holds, which is why the unlocked entry is brought back on
    // show first.
    SelectCharacterNow();
}

void CharacterSelection::Confirm() {
    CharactersData::Instance().SwapSelectedAtFirst();
    if (MainMenuHandler* menu = MainMenuHandler::Instance()) menu->CharacterSelection_Close();
    // Saves the order changed by the swap, whether or not there is a menu to close.
    CharactersData::Save();
}

void CharacterSelection::OpenSelection() {
    StartRoutine(ScrollList());
}

engine::Routine CharacterSelection::ScrollList() {
    co_await engine::WaitForSeconds(0.5f);
    constexpr float kDuration = 1.0f;
    float elapsed = 0.0f;
    while (elapsed < kDuration) {
        const float p = std::clamp(elapsed / kDuration, 0.0f, 1.0f);
        // Moves the bar from 1 down to 0 in step with time: after 0.25 s it stands at 0.75.
        if (engine::Scrollbar* bar = verticalscroll.Get()) bar->SetValue(1.0f + p * (0.0f - 1.0f));
        co_await engine::WaitForNextFrame{};
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends without setting a value for the frame that passes the full second, so the end
    // position is set here.
    if (engine::Scrollbar* bar = verticalscroll.Get()) bar->SetValue(0.0f);
}
