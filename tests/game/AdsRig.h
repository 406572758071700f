#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/monetization/AdNetworkAdmob.h"
#include "game/monetization/AdNetworkAppLovin.h"
#include "game/monetization/AdsManager.h"
#include "platform/ads/AdFill.h"

// The ads façade as the splash scene carries it, with both stand-in networks, for tests that need
// rewarded ads: Start() starts it and runs frames until both networks have their ads loaded; Watch()
// plays the part of the player in front of an ad card, through touches.
class AdsRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    static AdsManager* Start(engine::Engine& engine, platform::AdFillMode mode = platform::AdFillMode::Full) {
        platform::AdFill::Configure(mode, 0x5eedULL);
        AdsManager::ForgetRemoteSettings();
        engine::GameObject* go = engine::GameObject::Create("AdsManager");
        AdsManager* ads = go->AddComponent<AdsManager>();
        ads->Admob = go->AddComponent<AdNetworkAdmob>();
        ads->Applovin = go->AddComponent<AdNetworkAppLovin>();
        ads->BannerID = "admob-banner";
        ads->MrecID = "admob-mrec";
        ads->InterstitialID = "admob-interstitial";
        ads->RewardedID = "admob-rewarded";
        ads->CollapsibleID = "admob-collapsible";
        ads->MaxBanner = "max-banner";
        ads->MaxInterstitial = "max-interstitial";
        ads->MaxRewarded = "max-rewarded";
        ads->MaxAppopen = "max-appopen";
        ads->PrivacyPolicy = "https://example.org/privacy";
        engine.Frame(kFrame);
        AdsManager::Initialize_AdNetworks();
        if (mode == platform::AdFillMode::Full || mode == platform::AdFillMode::Fail)
            RunUntil(engine, [ads] {
                AdNetworkAppLovin* max = ads->Applovin.Get();
                const bool maxReady = !max->IsInitialized() || (max->HasRewarded(false) && max->HasInterstitial(false));
                return maxReady && ads->Admob->HasRewarded(false) && ads->Admob->HasInterstitial(false);
            }, 20.0f);
        else
            Run(engine, 10.0f);
        return ads;
    }

    static bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            engine.Frame(kFrame);
        }
        return done();
    }
    static void Run(engine::Engine& engine, float seconds) {
        RunUntil(engine, [] { return false; }, seconds);
    }

    static void TapAt(engine::Engine& engine, engine::Vector2 p) {
        engine::Input::State().TouchDown(7, p);
        engine.Frame(kFrame);
        engine::Input::State().TouchUp(7, p);
        engine.Frame(kFrame);
        engine.Frame(kFrame);
    }

    // What the card's countdown line says, or "" when no ad card is on the screen.
    static std::string CardCountdown() {
        for (const auto& t : engine::UISystem::VisibleTexts())
            if (t.path.find("AdCard") != std::string::npos && t.path.find("AdCountdown") != std::string::npos)
                return t.label;
        return {};
    }
    static bool CardShown() {
        for (const auto& t : engine::UISystem::VisibleTexts())
            if (t.path.find("AdCard") != std::string::npos) return true;
        return false;
    }

    // Waits for an ad card, watches it to its end or not, and closes it with its close control;
    // then lets the networks' call-backs reach the game. False when no card came up.
    static bool Watch(engine::Engine& engine, bool toTheEnd = true) {
        if (!RunUntil(engine, [] { return CardShown(); }, 3.0f)) return false;
        if (toTheEnd)
            RunUntil(engine, [] {
                const std::string c = CardCountdown();
                return c == "Reward earned" || c == "You can close this ad now";
            }, 10.0f);
        engine::Button* close = engine::UISystem::FindVisibleButton("AdClose");
        if (!close) return false;
        TapAt(engine, close->ScreenRect().center());
        engine.Frame(kFrame);
        return !CardShown();
    }
};
