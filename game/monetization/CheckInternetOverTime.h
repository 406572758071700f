#pragma once
#include <functional>

#include "engine/core/Component.h"

// Reads reachability about once a second of real time and reports changes only. The first
// reading comes after about two seconds.
class CheckInternetOverTime : public engine::Component {
public:
    std::function<void(bool)> statusChanged;
    float timer = -1.0f;
    bool status = true;

    void SetCallback(std::function<void(bool)> callback) { statusChanged = std::move(callback); }
    void Update() override;
};
