/*
 * Numbers the outermost open scope and keeps the main camera found in it.
 */
#include "engine/ui/LayoutMemo.h"

#include "engine/render/Camera.h"

namespace engine {

uint64_t LayoutMemo::s_Current = 0;
uint64_t LayoutMemo::s_Next = 0;
uint64_t LayoutMemo::s_CameraScope = 0;
Camera* LayoutMemo::s_Camera = nullptr;

LayoutMemo::LayoutMemo() {
    if (s_Current != 0) return;
    m_Outer = true;
    // Counts up from 1, so 0 can mean no scope and results stored under an older number no longer
    // match.
    s_Current = ++s_Next;
}

LayoutMemo::~LayoutMemo() {
    if (m_Outer) s_Current = 0;
}

Camera* LayoutMemo::MainCamera() {
    if (s_Current == 0) return Camera::main();
    if (s_CameraScope != s_Current) {
        s_Camera = Camera::main();
        s_CameraScope = s_Current;
    }
    return s_Camera;
}

}  // namespace engine
