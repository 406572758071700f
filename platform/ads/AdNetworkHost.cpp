/*
 * Gives access to both ad networks through a host object that Instance makes on the first request,
 * so no scene has to contain one.
 */
#include "platform/ads/AdNetworkHost.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace platform {

namespace {
engine::Ref<AdNetworkHost> g_Host;
}

AdNetworkHost* AdNetworkHost::Instance() {
    // Once the old host is gone the Ref yields null, and the next request under a running engine
    // makes a new one.
    if (AdNetworkHost* h = g_Host.Get()) return h;
    if (!engine::Engine::Exists()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("Ad networks");
    engine::Engine::Get().DontDestroyOnLoad(go);
    g_Host = go->AddComponent<AdNetworkHost>();
    return g_Host.Get();
}

SimulatedAdNetwork* AdNetworkHost::Admob() {
    AdNetworkHost* h = Instance();
    return h ? h->m_Admob.get() : nullptr;
}

SimulatedAdNetwork* AdNetworkHost::AppLovin() {
    AdNetworkHost* h = Instance();
    return h ? h->m_AppLovin.get() : nullptr;
}

void AdNetworkHost::Update() {
    m_AppLovin->Tick();
    m_Admob->Tick();
}

}  // namespace platform
