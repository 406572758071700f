/*
 * Runs the settings screen from one table of named controls. The kControls initialiser fills the
 * table at program start; Open instantiates the template, and Awake matches each row object to the
 * control of its name and wires its buttons. Clicks go through Step or Press to the control's
 * callback, and Refresh then rewrites the row texts. For a key binding, Press stores the row's
 * name in m_Waiting and Update hands the next key to the control. StopWaiting must end such a
 * wait, because it also releases the navigation's key capture.
 */
#include "game/shell/SettingsPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UINavigation.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ClipType.h"
#include "game/shell/GameSettings.h"

using namespace engine;

namespace {

std::vector<SettingsPanel::Control>& Table() {
    // A function-local static is built on first use, so AddControl works from static initialisers
    // in other source files, whatever order those run in.
    static std::vector<SettingsPanel::Control> table;
    return table;
}

std::string Percent(int v) {
    return std::to_string(v) + " %";
}
std::string OnOff(bool v) {
    return v ? "On" : "Off";
}

void Click() {
    if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(ClipType::UIClick);
}

// The game's own settings; other areas add theirs the same way.
const bool kControls = [] {
    // The settings object is looked up on each call rather than once, so the callbacks do not hold
    // a pointer taken at program start.
    auto settings = [] { return &GameSettings::Current(); };
    auto stepper = [settings](const char* name, int GameSettings::*field, int lo, int hi, int step) {
        SettingsPanel::AddControl({name, [settings, field] { return Percent(settings()->*field); },
                                   [settings, field, lo, hi, step](int dir) {
                                       int& v = settings()->*field;
                                       // Clamping keeps the value within lo..hi even when the
                                       // range is not a multiple of the step: with a step of 10,
                                       // 95 goes to 100, not 105.
                                       v = std::clamp(v + dir * step, lo, hi);
                                       GameSettings::SaveAndApply();
                                   }});
    };
    auto toggle = [settings](const char* name, bool GameSettings::*field) {
        SettingsPanel::AddControl({name, [settings, field] { return OnOff(settings()->*field); }, [settings, field](int) {
                                       settings()->*field = !(settings()->*field);
                                       GameSettings::SaveAndApply();
                                   }});
    };
    stepper("MusicVolume", &GameSettings::MusicVolume, 0, 100, GameSettings::kVolumeStep);
    stepper("EffectsVolume", &GameSettings::EffectsVolume, 0, 100, GameSettings::kVolumeStep);
    stepper("AimSensitivity", &GameSettings::AimSensitivity, GameSettings::kSensitivityMin,
            GameSettings::kSensitivityMax, GameSettings::kSensitivityStep);
    toggle("Fullscreen", &GameSettings::Fullscreen);
    toggle("Captions", &GameSettings::Captions);
    // The row's button belongs to ConsentPreferences on the same screen, which opens the consent
    // service's form and hides the row where none is required; the panel only gives it its click.
    SettingsPanel::AddControl({"PrivacyOptions", nullptr, nullptr});
    // Each bindable action becomes a control named "Key_" plus the action, which is the name its
    // row must have. The action is captured by value, as the callbacks outlive the loop.
    for (const std::string& action : GameSettings::BindableActions()) {
        SettingsPanel::AddControl(SettingsPanel::Control::Key(
            "Key_" + action, [settings, action] { return KeyName(settings()->KeyOf(action)); },
            [settings, action](int key) {
                settings()->Bind(action, static_cast<KeyCode>(key));
                GameSettings::SaveAndApply();
            }));
    }
    return true;
}();

const bool kRegistered = [] {
    ComponentRegistry::Declare<SettingsPanel>("SettingsPanel")
        .Object("Rows", &SettingsPanel::Rows)
        .Ref("BackBtn", &SettingsPanel::BackBtn)
        .Validate([](SettingsPanel& p) -> std::string { return p.Rows && p.BackBtn ? "" : "needs Rows and BackBtn"; });
    return true;
}();

// Returns null when the row has no such child or the child has no text, so rows may leave parts
// out. Passing true widens the search below the child.
Text* TextIn(GameObject& row, const char* child) {
    Transform* t = row.transform().Find(child);
    return t ? t->gameObject().GetComponentInChildren<Text>(true) : nullptr;
}
Button* ButtonIn(GameObject& row, const char* child) {
    Transform* t = row.transform().Find(child);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

}  // namespace

void SettingsPanel::AddControl(Control control) {
    for (Control& c : Table())
        if (c.name == control.name) {
            // Replacing in place keeps the control's position in the table and its name unique,
            // which Find relies on as it stops at the first match.
            c = std::move(control);
            return;
        }
    Table().push_back(std::move(control));
}

const std::vector<SettingsPanel::Control>& SettingsPanel::Controls() {
    return Table();
}

const SettingsPanel::Control* SettingsPanel::Find(const std::string& name) {
    for (const Control& c : Table())
        if (c.name == name) return &c;
    return nullptr;
}

bool SettingsPanel::Open() {
    if (Current()) return true;
    const std::shared_ptr<Template> t = Resources::LoadTemplate(kTemplate);
    if (!t) {
        Log::Error(std::string("SettingsPanel: no template ") + kTemplate);
        return false;
    }
    // The click sounds only once the template is found; a call while a panel is open returns
    // earlier and is silent.
    Click();
    GameObject* obj = Instantiate(*t);
    // Over a level's pause panel it goes when the level does; over the menu likewise.
    return obj->GetComponent<SettingsPanel>() != nullptr;
}

SettingsPanel* SettingsPanel::Current() {
    return s_Current.Get();
}

void SettingsPanel::Awake() {
    s_Current = this;
    if (Button* back = BackBtn.Get()) back->onClick.AddListener([this] {
        Click();
        Close();
    });
    GameObject* rows = Rows.Get();
    if (!rows) return;
    // The names seen allow a check in both directions: rows without a control are reported in this
    // loop, controls without a row in the next.
    std::vector<std::string> seen;
    for (Transform* child : rows->transform().Children()) {
        GameObject& row = child->gameObject();
        seen.push_back(row.name);
        if (const Control* c = Find(row.name))
            Wire(row, *c);
        else
            Log::Warning("SettingsPanel: the row " + row.name + " has no control; it does nothing");
    }
    for (const Control& c : Table())
        if (std::find(seen.begin(), seen.end(), c.name) == seen.end())
            Log::Warning("SettingsPanel: the control " + c.name + " has no row on the screen");
    Refresh();
}

void SettingsPanel::Wire(GameObject& row, const Control& c) {
    // The listeners keep the name, not a pointer to the control, because a later AddControl may
    // move or replace the table's entries; Step and Press look it up afresh.
    const std::string name = c.name;
    if (Button* minus = ButtonIn(row, "Minus")) minus->onClick.AddListener([this, name] { Step(name, -1); });
    if (Button* plus = ButtonIn(row, "Plus")) plus->onClick.AddListener([this, name] { Step(name, +1); });
    if (Button* press = ButtonIn(row, "Press")) press->onClick.AddListener([this, name] { Press(name); });
}

void SettingsPanel::Step(const std::string& name, int step) {
    // Using any stepper gives up a pending key choice first, so the key pressed next is not bound
    // to a row the player has left.
    StopWaiting();
    if (const Control* c = Find(name); c && c->change) c->change(step);
    Click();
    Refresh();
}

void SettingsPanel::Press(const std::string& name) {
    const Control* c = Find(name);
    if (!c) return;
    Click();
    if (c->keyChosen) {
        // A second press on the waiting row gives up the change.
        const bool again = m_Waiting == name;
        // The comparison above must come first, since this clears m_Waiting. Pressing another key
        // row thus moves the wait to that row, while pressing the same one just ends it.
        StopWaiting();
        if (!again) {
            m_Waiting = name;
            UINavigation::SetKeyCapture(true);
        }
        Refresh();
        return;
    }
    StopWaiting();
    if (c->change) c->change(0);
    Refresh();
}

void SettingsPanel::StopWaiting() {
    // Returning early when nothing is waiting lets callers use this freely and leaves the key
    // capture alone if this panel did not take it.
    if (m_Waiting.empty()) return;
    m_Waiting.clear();
    UINavigation::SetKeyCapture(false);
}

void SettingsPanel::Update() {
    if (m_Waiting.empty()) return;
    // Esc gives up; any other key (or pad button) is the new one.
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB)) {
        StopWaiting();
        Refresh();
        return;
    }
    // The scan starts at 1, leaving out code 0, and takes the first key that went down; if two go
    // down in one frame, the lower code wins.
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        if (!Input::GetKeyDown(static_cast<KeyCode>(k))) continue;
        // The control is looked up before StopWaiting empties m_Waiting, which holds its name.
        const Control* c = Find(m_Waiting);
        StopWaiting();
        if (c && c->keyChosen) c->keyChosen(k);
        Refresh();
        return;
    }
}

void SettingsPanel::Refresh() {
    GameObject* rows = Rows.Get();
    if (!rows) return;
    for (Transform* child : rows->transform().Children()) {
        GameObject& row = child->gameObject();
        const Control* c = Find(row.name);
        if (!c || !c->value) continue;
        // The text goes into the "Value" child or, in rows without one, onto the "Press" button
        // itself. Controls with no value callback keep the text from the template.
        Text* value = TextIn(row, "Value");
        if (!value) value = TextIn(row, "Press");
        if (value) value->text = m_Waiting == c->name ? "Press a key" : c->value();
    }
}

void SettingsPanel::Close() {
    StopWaiting();
    Destroy(&gameObject());
}

void SettingsPanel::OnDestroy() {
    // Repeated here because a scene change can destroy the panel without Close; otherwise the key
    // capture would stay on after the panel is gone.
    StopWaiting();
    if (s_Current.Get() == this) s_Current.Reset();
}
