#pragma once
#include "engine/core/Component.h"

// On a button: opens the privacy-policy page.
class PrivacyPolicyBtn : public engine::Component {
public:
    void Awake() override;
    void VisitWebsite();
};
