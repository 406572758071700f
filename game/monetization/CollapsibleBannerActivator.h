#pragma once
#include "engine/core/Component.h"

// While its object is enabled, the collapsible banner stands in for the standard banner; from
// the second time on in the life of the installation.
class CollapsibleBannerActivator : public engine::Component {
public:
    static constexpr const char* kKey = "ShowColBanner";

    void OnEnable() override;
    void OnDisable() override;
};
