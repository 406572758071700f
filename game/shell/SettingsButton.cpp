/*
 * Registers the component during static initialisation and, on Awake, makes the Button of the same
 * object open the settings panel; without a Button it logs an error and adds no listener.
 */
#include "game/shell/SettingsButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/shell/SettingsPanel.h"

namespace {
const bool kRegistered = [] {
    engine::ComponentRegistry::Declare<SettingsButton>("SettingsButton");
    return true;
}();
}  // namespace

void SettingsButton::Awake() {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("SettingsButton: " + gameObject().name + " has no Button");
        return;
    }
    button->onClick.AddListener([] {
        SettingsPanel::Open();
    });
}
