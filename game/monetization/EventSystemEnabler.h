#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class EventSystem;
class InputModule;
}  // namespace engine

// Rides on an object that brings its own UI event dispatcher: where the scene already has a
// current one, the object's dispatcher and its input module are switched off so the two do not
// both answer; where none is current, they are switched on.
class EventSystemEnabler : public engine::Component {
public:
    engine::Ref<engine::EventSystem> m_EventSystem;
    engine::Ref<engine::InputModule> m_InputModule;

    void OnEnable() override;
};
