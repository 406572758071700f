#pragma once
#include "engine/core/Math.h"

namespace engine {

// One thing fed to InputState between two frames, as it was fed: what a recording keeps of a frame.
struct InputEvent {
    enum class Kind : unsigned char {
        Key,            // code: KeyCode, down
        MouseButton,    // code: button 0..2, down
        MousePosition,  // position
        TouchDown,      // code: finger, position
        TouchMove,
        TouchUp,
        Scroll,         // value
        PadAxis,        // code: PadAxis, value
        Focus,          // down: the window has the focus
        NetworkToggle,  // the network comes or goes (F9)
    };
    Kind kind = Kind::Key;
    int code = 0;
    bool down = false;
    Vector2 position{0.0f};
    float value = 0.0f;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
