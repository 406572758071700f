#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/ObjectOptimization.h"

// Shows, hides, removes or adds scene objects by the machine's memory, once, when it is made.
class OptimizeForMobile : public engine::Component {
public:
    std::vector<ObjectOptimization> m_ObjectsToOptimize;

    void Awake() override;
    // Every entry in order that fits this machine and has a target.
    void Optimize();
    // Undoes Enable and Disable entries whatever the memory: disabled ones shown, enabled ones hidden.
    void ResetObjects();
    // Shows every Enable and Disable entry's object.
    void ShowObjects();
};
