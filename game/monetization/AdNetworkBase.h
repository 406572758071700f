#pragma once
#include "engine/core/Component.h"

// What the ads façade asks of each ad network adapter.
class AdNetworkBase : public engine::Component {
public:
    virtual void Initialize() = 0;
    // Whether an ad of the kind is loaded and showable now; when not and doRequest, also asks the
    // network for one. False until the network reported itself started.
    virtual bool HasInterstitial(bool doRequest) = 0;
    virtual bool HasRewarded(bool doRequest) = 0;

    bool IsInitialized() const { return isInitialized; }

protected:
    bool isInitialized = false;
};
