#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Shows the collapsible banner in place of the standard one, once per run.
class ColBannerHandler : public engine::Component {
public:
    static inline engine::Ref<ColBannerHandler> Instance;
    static inline bool ColLoaded = false;

    void Awake() override;

private:
    void LoadBanner();
};
