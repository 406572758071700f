#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A waypoint of the AI hiders: a hiding place ends the walk, otherwise one of NextTargets follows.
class AITargetManager : public engine::Component {
public:
    bool isLastTarget = false;
    std::vector<engine::Ref<engine::GameObject>> NextTargets;
    int nextTargetInd = 0;

    void OnEnable() override { nextTargetInd = 0; }
};
