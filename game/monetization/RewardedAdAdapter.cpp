/*
 * Links a button press to a rewarded ad, and the ad's reward callback to OnRewardComplete. Awake
 * turns the ShowOnReward objects into listeners of that event, so one Invoke serves both them and
 * the listeners added by code.
 */
#include "game/monetization/RewardedAdAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/monetization/AdsManager.h"

void RewardedAdAdapter::Awake() {
    for (const auto& obj : ShowOnReward)
        if (obj) OnRewardComplete.AddListener([obj] {
                // Resolved again when the reward comes, since the object may be gone by then.
                if (engine::GameObject* go = obj.Get()) go->SetActive(true);
            });
    if (engine::Button* b = GetComponent<engine::Button>())
        b->onClick.AddListener([self = engine::Ref<RewardedAdAdapter>(this)] {
            if (RewardedAdAdapter* r = self.Get()) r->CallRewardedAd();
        });
}

void RewardedAdAdapter::CallRewardedAd() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    AdsManager::ShowRewarded(
        [self = engine::Ref<RewardedAdAdapter>(this)] {
            if (RewardedAdAdapter* r = self.Get()) r->Reward();
        },
        PlacementName);
}

void RewardedAdAdapter::Reward() { OnRewardComplete.Invoke(); }
