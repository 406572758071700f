#pragma once
#include "engine/core/Math.h"

namespace engine {

// One touch as the UI sees it while dispatching.
struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.0f};       // now
    Vector2 delta{0.0f};          // since the last event of this touch
    Vector2 pressPosition{0.0f};  // where it went down
    bool over = false;            // the touch is over the widget that took it
};

}  // namespace engine
