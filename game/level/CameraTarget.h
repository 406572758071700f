#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/locomotion/EventRelay.h"

// Lets the scene run its camera hook-up again (whatever it connected to the relay's enable event).
class CameraTarget : public engine::Component {
public:
    engine::Ref<engine::EventRelay> camEvents;

    void RefreshCameraTarget();
};
