#include "game/monetization/AdsManager.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {
engine::Ref<AdsManager> s_Runner;

void LogRequest(const std::string& what) { engine::Log::Info(std::string(AdsManager::kLogPrefix) + what); }
}  // namespace

AdsManager* AdsManager::Runner() {
    if (AdsManager* live = s_Runner.Get()) return live;
    if (!engine::Engine::Exists()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("AdsManager");
    engine::Object::DontDestroyOnLoad(go);
    s_Runner = go->AddComponent<AdsManager>();
    return s_Runner.Get();
}

void AdsManager::Initialize_AdNetworks() { LogRequest("Initialize_AdNetworks"); }

void AdsManager::ShowBanner() { LogRequest("ShowBanner"); }

void AdsManager::HideMREC() { LogRequest("HideMREC"); }

void AdsManager::ShowInterstitial(const std::string& placementName) { LogRequest("ShowInterstitial " + placementName); }

void AdsManager::ShowRewarded(std::function<void()> UserReward, const std::string& placementName) {
    LogRequest("ShowRewarded " + placementName);
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        LogRequest("no rewarded ad available offline: " + placementName);
        return;
    }
    AdsManager* runner = Runner();
    if (!runner) return;
    runner->m_Pending.push_back({engine::Time::frameCount(), placementName, std::move(UserReward)});
}

void AdsManager::VisitPrivacyPolicy() { LogRequest("VisitPrivacyPolicy"); }

void AdsManager::Update() {
    const std::uint64_t now = engine::Time::frameCount();
    // Rewards asked for during this frame wait for the next one; a reward may ask for another.
    std::vector<PendingReward> due;
    for (auto it = m_Pending.begin(); it != m_Pending.end();) {
        if (it->requestedFrame < now) {
            due.push_back(std::move(*it));
            it = m_Pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingReward& p : due) {
        LogRequest("reward granted " + p.placement);
        if (p.reward) p.reward();
    }
}
