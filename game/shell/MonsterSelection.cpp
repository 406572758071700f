/*
 * Drives the screen on which a monster is highlighted, claimed and chosen. Ownership and progress
 * come from MonsterData's roster, while AllMonster holds the matching widgets; both are read by
 * the same index. SelectMonster moves the tick and wires the Select or Claim button to suit the
 * roster entry, and RefreshList redraws the rows from the roster. A claim goes through a rewarded
 * ad and then swaps Claim for Select; pressing Select closes the screen and saves the index.
 */
#include "game/shell/MonsterSelection.h"

#include <charconv>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MonsterData.h"
#include "game/data/Monsters.h"
#include "game/monetization/AdsManager.h"
#include "game/shell/DisplayMonsterData.h"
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

// The shortest decimal form that reads back as the same float: 33, 66, 12.5.
std::string Shortest(float v) {
    // Large enough for the shortest form of any float. to_chars writes no terminating zero, so the
    // string is built up to the end pointer it returns.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Null when i is outside the roster. The pointer refers into the roster's own storage, so callers
// look it up afresh instead of keeping it.
MonsterUnlockng* RosterEntry(std::int32_t i) {
    auto& all = MonsterData::Instance().AllMonsters;
    return i >= 0 && i < static_cast<std::int32_t>(all.size()) ? &all[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const std::vector<std::string>& MonsterSelection::ControlNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 0; i < MonsterCount; ++i) n.push_back("SelectMonster(" + std::to_string(i) + ")");
        n.push_back("InitializeSelection()");
        return n;
    }();
    return names;
}

std::vector<MonsterSelection::ButtonRef> MonsterSelection::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

void MonsterSelection::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = std::move(buttons);
}

void MonsterSelection::RunControl(const std::string& control) {
    if (control == "InitializeSelection()") {
        InitializeSelection();
        return;
    }
    // Rebuilds the names exactly as ControlNames does; the two have to stay in step or a click
    // finds no match.
    for (int i = 0; i < MonsterCount; ++i)
        if (control == "SelectMonster(" + std::to_string(i) + ")") SelectMonster(i);
}

void MonsterSelection::Awake() {
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get())
                b->onClick.AddListener([self = engine::Ref<MonsterSelection>(this), control = control] {
                    if (MonsterSelection* s = self.Get()) s->RunControl(control);
                });
}

// Null both for an index outside the list and for an empty slot, so callers need one test.
DisplayMonsterData* MonsterSelection::Entry(std::int32_t i) const {
    return i >= 0 && i < static_cast<std::int32_t>(AllMonster.size()) ? AllMonster[static_cast<size_t>(i)].Get()
                                                                      : nullptr;
}

void MonsterSelection::Start() {
    const std::int32_t selected = MonsterData::Instance().SelectedMonster;
    // Set before the call so that SelectMonster sees no earlier choice whose tick it must hide;
    // RefreshList then reads the same field to mark the row.
    m_LastSelectedMonster = selected;
    SelectMonster(selected);
    RefreshList();
}

void MonsterSelection::InitializeSelection() {
    SelectMonster(m_LastSelectedMonster);
    RefreshList();
}

void MonsterSelection::SelectMonster(std::int32_t i) {
    if (i != m_LastSelectedMonster)
        if (DisplayMonsterData* last = Entry(m_LastSelectedMonster)) Show(last->Tick, false);
    // Recorded even when i has no row or roster entry. The button listeners read this field at the
    // click rather than capturing i.
    m_SelectedMonster = i;
    if (DisplayMonsterData* e = Entry(i)) Show(e->Tick, true);

    if (const MonsterUnlockng* m = RosterEntry(i)) {
        if (m->IsUnlocked && m->IsClaimed) {
            if (engine::Button* select = SelectBtn.Get()) {
                // Clearing first keeps repeated selections from stacking listeners, which would
                // run SelectMonsterNow several times for one click.
                select->onClick.RemoveAllListeners();
                select->onClick.AddListener([self = engine::Ref<MonsterSelection>(this)] {
                    if (MonsterSelection* s = self.Get()) s->SelectMonsterNow(s->m_SelectedMonster);
                });
            }
            ShowWidget(SelectBtn, true);
            ShowWidget(ClaimBtn, false);
        } else if (m->IsUnlocked) {
            if (engine::Button* claim = ClaimBtn.Get()) {
                claim->onClick.RemoveAllListeners();
                claim->onClick.AddListener([self = engine::Ref<MonsterSelection>(this)] {
                    if (MonsterSelection* s = self.Get()) s->ClaimMonster();
                });
            }
            ShowWidget(SelectBtn, false);
            ShowWidget(ClaimBtn, true);
        }
        // A locked entry leaves both buttons as they are: its list button does not take taps.
    }
    // Updated last, because the old value is needed above to find the tick to hide.
    m_LastSelectedMonster = m_SelectedMonster;
}

void MonsterSelection::ClaimMonster() {
    AdsManager::ShowRewarded(
        [self = engine::Ref<MonsterSelection>(this)] {
            MonsterSelection* s = self.Get();
            if (!s) return;
            const std::int32_t i = s->m_SelectedMonster;
            const MonsterUnlockng* m = RosterEntry(i);
            // The roster is consulted when the reward arrives, not when the ad is requested.
            // Progress has to be exactly 100; at 99.5 nothing is claimed.
            if (!m || m->UnlockingPercentage != 100.0f) return;
            MonsterData::Instance().Claim(i);
            ShowWidget(s->ClaimBtn, false);
            ShowWidget(s->SelectBtn, true);
            s->RefreshList();
            if (engine::Button* select = s->SelectBtn.Get()) {
                // SelectMonster wires only the Claim button for an unclaimed monster, so the
                // Select button shown now needs its listener from here.
                select->onClick.RemoveAllListeners();
                select->onClick.AddListener([self] {
                    if (MonsterSelection* again = self.Get()) again->SelectMonsterNow(again->m_SelectedMonster);
                });
            }
            MonsterData::Save();
        },
        "MainMenu_MonsterClaim");
}

void MonsterSelection::SelectMonsterNow(std::int32_t index) {
    RefreshList();
    if (MainMenuHandler* menu = MainMenuHandler::Instance()) menu->MonsterSelection_Close();
    MonsterData::Instance().SaveSelectedMonsterIndex(index);
}

// A row lacking either its widgets or its roster entry is skipped, so the two lists may differ in
// length.
void MonsterSelection::RefreshList() {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(AllMonster.size()); ++i) {
        DisplayMonsterData* e = Entry(i);
        const MonsterUnlockng* m = RosterEntry(i);
        if (!e || !m) continue;
        engine::Button* btn = e->Btn.Get();
        // Tested first, so a free monster stays selectable whatever its other flags say.
        if (m->IsFree) {
            if (btn) btn->interactable = true;
            Show(e->LockedTag, false);
            Show(e->UnlockPercentage, false);
            ShowWidget(e->Status, true);
            SetText(e->Status, "Select");
        } else if (!m->IsUnlocked) {
            if (btn) btn->interactable = false;
            Show(e->LockedTag, true);
            ShowWidget(e->Status, false);
            // Progress takes the place of the lock: at 12.5 the label reads "12.5 %" and the fill
            // is 0.125, with the button still disabled.
            if (m->UnlockingPercentage > 0.0f) {
                Show(e->LockedTag, false);
                Show(e->UnlockPercentage, true);
                SetText(e->PercentageText, Shortest(m->UnlockingPercentage) + " %");
                if (engine::Image* fill = e->PercentageFill.Get()) fill->SetFillAmount(m->UnlockingPercentage / 100.0f);
            }
        } else {
            if (btn) btn->interactable = true;
            Show(e->LockedTag, false);
            Show(e->UnlockPercentage, false);
            ShowWidget(e->Status, true);
            SetText(e->Status, "Unlocked");
        }
        Show(e->Tick, false);
    }
    // Has to follow the loop, which hides the ticks and would overwrite the "Selected" text.
    if (DisplayMonsterData* e = Entry(m_LastSelectedMonster)) {
        Show(e->Tick, true);
        ShowWidget(e->Status, true);
        SetText(e->Status, "Selected");
    }
}
