#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Turns its object's enable and disable into events that a scene can connect to.
class EventRelay : public Component {
public:
    Event<> onEnableEvent;
    Event<> onDisableEvent;

    void OnEnable() override { onEnableEvent.Invoke(); }
    void OnDisable() override { onDisableEvent.Invoke(); }
    // Fires the enable event again, as if the object had just been enabled.
    void RaiseEnable() { onEnableEvent.Invoke(); }
};

}  // namespace engine
