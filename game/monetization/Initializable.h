#pragma once
#include "engine/core/Component.h"

// A module the ads start-up starts in its turn (the remote settings fetch, the connectivity
// watch, an optional in-app purchases module).
class Initializable : public engine::Component {
public:
    virtual void Initialize() = 0;
};
