/*
 * Registers the component during static initialisation and, on Awake, gives the Button of the same
 * object a listener that plays the click sound, if an audio manager exists, and then asks the
 * engine to quit.
 */
#include "game/shell/QuitButton.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/device/Screen.h"
#include "game/shell/AudioManager.h"
#include "game/shell/ClipType.h"

namespace {
const bool kRegistered = [] {
    engine::ComponentRegistry::Declare<QuitButton>("QuitButton");
    return true;
}();
}  // namespace

void QuitButton::Awake() {
    engine::Button* button = gameObject().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("QuitButton: " + gameObject().name + " has no Button");
        return;
    }
    button->onClick.AddListener([] {
        if (AudioManager* a = AudioManager::Instance.Get()) a->PlaySFXOneShot(ClipType::UIClick);
        engine::Screen::Quit();
    });
}
