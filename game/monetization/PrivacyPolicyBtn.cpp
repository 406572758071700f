/*
 * Hooks the button on the same object so that a press opens the privacy policy through AdsManager;
 * with no button there, nothing is hooked.
 */
#include "game/monetization/PrivacyPolicyBtn.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/monetization/AdsManager.h"

void PrivacyPolicyBtn::Awake() {
    if (engine::Button* b = GetComponent<engine::Button>())
        b->onClick.AddListener([self = engine::Ref<PrivacyPolicyBtn>(this)] {
            if (PrivacyPolicyBtn* p = self.Get()) p->VisitWebsite();
        });
}

void PrivacyPolicyBtn::VisitWebsite() {
    AdsManager::VisitPrivacyPolicy();
}
