#pragma once
#include "engine/core/Component.h"

// An overlay over the first screen of a run: the first touch after a second hides it and keeps
// the app-open ad that would show on load from coming up over a player already playing.
class AppOpenStandby : public engine::Component {
public:
    static inline bool flag = true;
    float timer = 0.0f;

    void Start() override;
    void Update() override;
};
