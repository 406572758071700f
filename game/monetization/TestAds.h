#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The ads test scene: a button for every ad operation and a count of the rewards granted.
class TestAds : public engine::Component {
public:
    using ButtonRef = engine::Ref<engine::Button>;

    engine::Ref<engine::Text> RewardCounter;
    int rewardCount = 0;
    bool flag = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowInterstitial();
    void ShowRewarded();
    void BannerShow();
    void BannerHide();
    void BannerDestroy();
    void MrecShow();
    void MrecHide();
    void MrecDestroy();
    void ShowPrivacyPolicy();
    void ReloadScene();

    // The controls content binds ("ShowRewarded()": [buttons]).
    static const std::vector<std::string>& ControlNames();
    std::vector<ButtonRef> BoundControls(const std::string& control) const;
    void SetBoundControls(const std::string& control, std::vector<ButtonRef> buttons);

private:
    void RunControl(const std::string& control);
    std::map<std::string, std::vector<ButtonRef>> m_Controls;
};
