/*
 * Turns connectivity results into the presence or absence of one popup. Depending on Visibility,
 * results come from a scene-change listener set in OnEnable or from a polling component added in
 * Initialize; both end in Hide, which creates or destroys the panel. The callbacks hold a Ref to
 * this component and do nothing once it no longer resolves.
 */
#include "game/monetization/InternetPanelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/CheckInternetOverTime.h"

void InternetPanelManager::OnEnable() {
    if (Visibility != PopupStatus::OnSceneChange) return;
    m_SceneListener = engine::SceneManager::AddActiveSceneChanged(
        [self = engine::Ref<InternetPanelManager>(this)](const engine::SceneInfo&, const engine::SceneInfo&) {
            if (InternetPanelManager* m = self.Get()) m->Hide(AdConstants::InternetAvailable());
        });
}

void InternetPanelManager::OnDisable() {
    // 0 means no listener was registered, as in the modes other than OnSceneChange.
    if (m_SceneListener == 0) return;
    engine::SceneManager::RemoveListener(m_SceneListener);
    m_SceneListener = 0;
}

void InternetPanelManager::Initialize() {
    if (Visibility == PopupStatus::NeverShow || AdConstants::AdsRemoved()) return;
    if (Visibility != PopupStatus::OnUpdateLoop) return;
    CheckInternetOverTime* poll = gameObject().AddComponent<CheckInternetOverTime>();
    poll->SetCallback([self = engine::Ref<InternetPanelManager>(this)](bool online) {
        if (InternetPanelManager* m = self.Get()) m->Hide(online);
    });
}

void InternetPanelManager::Hide(bool internetStatus) {
    if (internetStatus) {
        if (engine::GameObject* p = Panel.Get()) engine::Object::Destroy(p);
        Panel = nullptr;
        return;
    }
    // A panel that is already up is kept, so repeated offline results, such as those of the poll,
    // don't stack popups.
    if (AdConstants::AdsRemoved() || !AdsManager::RemoteSettings().ShowInternetPopup || Panel) return;
    std::shared_ptr<engine::Template> popup = engine::Resources::LoadTemplate(resourcePath);
    if (!popup) {
        engine::Log::Error("InternetPanelManager: no popup template at \"" + resourcePath + "\"");
        return;
    }
    engine::GameObject* panel = engine::Engine::Get().Instantiate(*popup, nullptr, nullptr);
    // Keeps the popup up across scene loads, so that the connection and not a scene change decides
    // when it goes.
    engine::Engine::Get().DontDestroyOnLoad(panel);
    Panel = panel;
}
