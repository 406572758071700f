#pragma once
#include "engine/core/Component.h"

// What the splash does once the privacy policy is accepted and the ads are started.
class SplashCallback : public engine::Component {
public:
    virtual void OnPolicyAccepted() = 0;
};
