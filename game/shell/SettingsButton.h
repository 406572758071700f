#pragma once
#include "engine/core/Component.h"

// Put on a button: its click opens the settings screen (over the menu, over the pause panel).
class SettingsButton : public engine::Component {
public:
    void Awake() override;
};
