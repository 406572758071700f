#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The game's one door to advertisements. Until the ad networks are wired in, every request is
// written to the engine log with its placement ("Ads: ShowInterstitial GamePlay_Pause"); a
// rewarded ad grants its reward one frame later, unless the device is offline, when there is no
// ad to show and the reward never comes. Banners, interstitials and the rest show nothing.
class AdsManager : public engine::Component {
public:
    static inline const char* const kLogPrefix = "Ads: ";

    static void Initialize_AdNetworks();
    static void ShowBanner();
    static void HideMREC();
    static void ShowInterstitial(const std::string& placementName);
    // UserReward runs once, on a later frame, only when the reward is granted.
    static void ShowRewarded(std::function<void()> UserReward, const std::string& placementName);
    static void VisitPrivacyPolicy();

    void Update() override;

private:
    struct PendingReward {
        std::uint64_t requestedFrame = 0;
        std::string placement;
        std::function<void()> reward;
    };
    // The persistent object that hands out rewards; made on first need.
    static AdsManager* Runner();

    std::vector<PendingReward> m_Pending;
};
