/*
 * Swaps the standard banner for the collapsible one when the first handler awakes, and keeps that
 * handler across scenes. A duplicate also reaches LoadBanner, but the static ColLoaded makes that
 * call do nothing.
 */
#include "game/monetization/ColBannerHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/monetization/AdsManager.h"

void ColBannerHandler::Awake() {
    if (ColBannerHandler* first = Instance.Get(); first && first != this) {
        engine::Object::Destroy(&gameObject());
    } else {
        Instance = this;
        engine::Engine::Get().DontDestroyOnLoad(&gameObject());
    }
    LoadBanner();
}

void ColBannerHandler::LoadBanner() {
    if (!ColLoaded) {
        AdsManager::HideBanner();
        AdsManager::ShowCollapsibleBanner();
    }
    ColLoaded = true;
}
