#pragma once
#include "engine/core/Component.h"

namespace engine {

// A scene's handle on the UI's event dispatch. The first one enabled is the current dispatcher
// (UISystem::CurrentEventSystem); one enabled later stays idle beside it, so two never both hand
// out the same touch. A scene without any is served by the UISystem directly.
class EventSystem : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
