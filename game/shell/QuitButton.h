#pragma once
#include "engine/core/Component.h"

// Put on a button: its click ends the game (the window closes after the frame).
class QuitButton : public engine::Component {
public:
    void Awake() override;
};
