#pragma once
#include "engine/core/Component.h"

// Marks an object that only helps whoever authors the scene (a guide, a label, a stand-in): it
// removes itself as soon as the scene runs.
class EditorOnly : public engine::Component {
public:
    void Start() override;
};
