/*
 * Hooks the given callbacks to the accept and policy buttons; a button that is not bound is
 * skipped and its callback dropped.
 */
#include "game/monetization/SplashPolicyPanel.h"

#include "engine/ui/Button.h"

void SplashPolicyPanel::SetListeners(std::function<void()> onAccept, std::function<void()> onVisit) {
    if (engine::Button* b = m_AcceptBtn.Get()) b->onClick.AddListener(std::move(onAccept));
    if (engine::Button* b = m_PolicyBtn.Get()) b->onClick.AddListener(std::move(onVisit));
}
