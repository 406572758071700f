#pragma once
#include <cstdint>

namespace engine {

class Camera;

// While one is open, each widget's screen rectangle (and each world-space canvas's place on screen)
// is worked out once and reused: a query walks many widgets that share parents. Open one only
// around code that reads the UI and changes nothing in it (no game code runs inside). Nested
// scopes share the outermost one.
class LayoutMemo {
public:
    LayoutMemo();
    ~LayoutMemo();
    LayoutMemo(const LayoutMemo&) = delete;
    LayoutMemo& operator=(const LayoutMemo&) = delete;

    // The open scope's number, or 0 when none is open.
    static uint64_t Current() { return s_Current; }
    // Camera::main(), looked for once in the open scope (at every call when none is open): every
    // world-space canvas of a look is seen through it.
    static Camera* MainCamera();

private:
    bool m_Outer = false;
    static uint64_t s_Current;
    static uint64_t s_Next;
    static uint64_t s_CameraScope;
    static Camera* s_Camera;
};

}  // namespace engine
