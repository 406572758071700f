#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// A rewarded-ad button whose reward is set up in the scene: the objects to show, and whatever
// listeners code adds.
class RewardedAdAdapter : public engine::Component {
public:
    std::string PlacementName;
    engine::Event<> OnRewardComplete;
    // Scene-bound part of the reward: these objects are shown when it is granted.
    std::vector<engine::Ref<engine::GameObject>> ShowOnReward;

    void Awake() override;
    void CallRewardedAd();

private:
    void Reward();
};
