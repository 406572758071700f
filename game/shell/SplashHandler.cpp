/*
 * Runs the splash screen from the policy question to the main menu. Awake wires the bound buttons
 * to RunControl, which picks a handler by the control's name. Start then either asks for consent
 * or, if it was stored earlier, goes straight on. Both ways meet in Initialize, which starts the
 * ad networks and then the LoadMenu routine.
 */
#include "game/shell/SplashHandler.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/monetization/AdsManager.h"
#include "game/shell/AudioManager.h"
#include "game/shell/SceneHandler.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}

void Click() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFXOneShot(ClipType::UIClick);
}

}  // namespace

const std::vector<std::string>& SplashHandler::ControlNames() {
    static const std::vector<std::string> names{"AcceptOurPrivacyPolicy()", "VisitWebsite()"};
    return names;
}

std::vector<SplashHandler::ButtonRef> SplashHandler::BoundControls(const std::string& control) const {
    auto it = m_Controls.find(control);
    return it == m_Controls.end() ? std::vector<ButtonRef>{} : it->second;
}

// Replaces the control's whole list. Awake adds the click listeners from this map, so buttons set
// after it has run get none.
void SplashHandler::SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons) {
    m_Controls[control] = std::move(buttons);
}

void SplashHandler::Awake() {
    for (const auto& [control, buttons] : m_Controls)
        for (const ButtonRef& ref : buttons)
            if (engine::Button* b = ref.Get())
                b->onClick.AddListener([self = engine::Ref<SplashHandler>(this), control = control] {
                    // The listener keeps its own copy of the name and looks the handler up at
                    // click time, so a click that finds no handler does nothing.
                    if (SplashHandler* s = self.Get()) s->RunControl(control);
                });
}

void SplashHandler::RunControl(const std::string& control) {
    if (control == "AcceptOurPrivacyPolicy()")
        AcceptOurPrivacyPolicy();
    else if (control == "VisitWebsite()")
        VisitWebsite();
}

void SplashHandler::Start() {
    ShowPolicy();
}

void SplashHandler::ShowPolicy() {
    // A key that was never written reads as 0, so a first run shows the panel.
    if (engine::PlayerPrefs::GetInt(kPolicyKey, 0) == 1) {
        Initialize();
        Show(PPPanel, false);
    } else {
        Show(PPPanel, true);
    }
}

void SplashHandler::AcceptOurPrivacyPolicy() {
    engine::PlayerPrefs::SetInt(kPolicyKey, 1);
    Show(PPPanel, false);
    Click();
    Initialize();
}

void SplashHandler::VisitWebsite() {
    Click();
    AdsManager::VisitPrivacyPolicy();
}

void SplashHandler::Initialize() {
    AdsManager::Initialize_AdNetworks();
    StartRoutine(LoadMenu());
}

engine::Routine SplashHandler::LoadMenu() {
    Show(LoadingPanel, true);
    std::shared_ptr<engine::AsyncOperation> op = SceneHandler::LoadSceneAsync(AllScenes::MainMenu);
    // Holds the loaded menu back, so that it can't replace the splash before the bar is full. The
    // last line of the routine lets it in.
    if (op) op->allowSceneActivation = false;
    float f = 0.0f;
    while (f < 1.0f) {
        // No length at all fills the bar at once (rather than dividing by zero).
        f = loadingTime > 0.0f ? f + engine::Time::deltaTime() / loadingTime : 1.0f;
        // Each frame adds its share of loadingTime: with 5 seconds, a frame of 0.02 seconds adds
        // 0.004, about 250 frames in all.
        if (engine::Image* bar = FillBar.Get()) bar->SetFillAmount(f);
        co_await engine::WaitForNextFrame{};
    }
    if (op) op->allowSceneActivation = true;
}
