/*
 * Swaps banners as its object is enabled and disabled, with a stored flag to skip the first
 * enabling. OnEnable reads the flag before writing it: the first time it reads 0 and only stores
 * 1, and later times it reads 1 and swaps.
 */
#include "game/monetization/CollapsibleBannerActivator.h"

#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"
#include "game/monetization/AdsManager.h"

void CollapsibleBannerActivator::OnEnable() {
    if (engine::PlayerPrefs::GetInt(kKey, 0) == 1) {
        AdsManager::HideBanner();
        AdsManager::ShowCollapsibleBanner();
    }
    engine::PlayerPrefs::SetInt(kKey, 1);
}

void CollapsibleBannerActivator::OnDisable() {
    // Not while the game shuts down: the ads go with it.
    if (!engine::Engine::Exists() || engine::Engine::Get().ShuttingDown()) return;
    AdsManager::DestroyCollapsibleBanner();
    AdsManager::ShowBanner();
}
