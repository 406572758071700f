/*
 * Holds back the start of the ads until the privacy policy is accepted. If it was accepted on an
 * earlier launch, Start goes straight to PolicyAccepted; otherwise it creates the policy panel,
 * wires its two buttons and adds the hidden log switch, and the accept button then leads to the
 * same method. PolicyAccepted starts the ad networks and calls the continuation, if one is bound.
 */
#include "game/monetization/SplashManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/monetization/AdConstants.h"
#include "game/monetization/AdsManager.h"
#include "game/monetization/MonetizationDebugger.h"
#include "game/monetization/SplashCallback.h"
#include "game/monetization/SplashPolicyPanel.h"

void SplashManager::Start() {
    if (AdConstants::PolicyAccepted()) {
        PolicyAccepted();
        return;
    }
    std::shared_ptr<engine::Template> panel = engine::Resources::LoadTemplate(resourcePath);
    if (!panel) {
        // Without the panel nobody could accept: a scene error, said once, and the game goes on.
        engine::Log::Error("SplashManager: no policy panel template at \"" + resourcePath + "\"");
        return;
    }
    PolicyPanel = engine::Engine::Get().Instantiate(*panel, nullptr, nullptr);
    if (SplashPolicyPanel* p = PolicyPanel->GetComponentInChildren<SplashPolicyPanel>(true)) {
        p->SetListeners(
            [self = engine::Ref<SplashManager>(this)] {
                if (SplashManager* s = self.Get()) s->Accept();
            },
            [] {
                AdsManager::VisitPrivacyPolicy();
            });
    }
    engine::GameObject::Create("MonetizationDebugger")->AddComponent<MonetizationDebugger>();
}

void SplashManager::Accept() {
    PolicyAccepted();
    AdConstants::AcceptPolicy();
    // The panel is deactivated and not destroyed, so PolicyPanel still refers to it.
    if (engine::GameObject* p = PolicyPanel.Get()) p->SetActive(false);
}

void SplashManager::PolicyAccepted() {
    // Set before the networks start, so that they start with the choice already made.
    AdsManager::SetAppOpenAutoShow(ShowAppopenOnLoad);
    AdsManager::Initialize_AdNetworks();
    if (SplashCallback* next = Callback.Get()) next->OnPolicyAccepted();
}
