/*
 * Puts the place and cause of a failed save on a single panel. Show reuses the panel that Current
 * returns, or instantiates the template and marks the object to outlive scene loads. Awake records
 * the panel in s_Current and hooks its OK button to Close; OnDestroy clears the record, so a later
 * Show builds a new panel.
 */
#include "game/shell/SaveWarningPanel.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const bool kRegistered = [] {
    ComponentRegistry::Declare<SaveWarningPanel>("SaveWarningPanel")
        .Ref("Where", &SaveWarningPanel::Where)
        .Ref("Why", &SaveWarningPanel::Why)
        .Ref("OkBtn", &SaveWarningPanel::OkBtn)
        .Validate([](SaveWarningPanel& p) -> std::string {
            return p.Where && p.Why && p.OkBtn ? "" : "needs Where, Why and OkBtn";
        });
    return true;
}();

}  // namespace

bool SaveWarningPanel::Show(const std::string& where, const std::string& why) {
    SaveWarningPanel* panel = Current();
    if (!panel) {
        const std::shared_ptr<Template> t = Resources::LoadTemplate(kTemplate);
        if (!t) {
            Log::Error(std::string("SaveWarningPanel: no template ") + kTemplate);
            return false;
        }
        GameObject* obj = Instantiate(*t);
        DontDestroyOnLoad(obj);
        panel = obj->GetComponent<SaveWarningPanel>();
        if (!panel) return false;
    }
    // Both texts are written on each call, for a new panel and a reused one alike, so the latest
    // problem replaces the one shown before.
    if (Text* t = panel->Where.Get()) t->text = where;
    if (Text* t = panel->Why.Get()) t->text = why;
    return true;
}

void SaveWarningPanel::ShowSaveProblem(const engine::PlayerPrefs::SaveProblem& problem) {
    Show("Save file: " + problem.Where, "Why: " + problem.What);
}

SaveWarningPanel* SaveWarningPanel::Current() {
    return s_Current.Get();
}

void SaveWarningPanel::Awake() {
    s_Current = this;
    if (Button* ok = OkBtn.Get()) ok->onClick.AddListener([this] { Close(); });
}

void SaveWarningPanel::OnDestroy() {
    // Only the recorded panel clears the record, so an older panel destroyed late cannot erase its
    // successor's.
    if (s_Current.Get() == this) s_Current.Reset();
}

void SaveWarningPanel::Close() {
    Destroy(&gameObject());
}
