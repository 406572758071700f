#pragma once
#include <thread>

namespace engine {

// Loads the GL driver on a thread of its own while SDL starts on the main one: the driver's
// libraries (with a software rasteriser, LLVM: tens of milliseconds of relocations) and its own
// start are most of what opening a window costs. It asks GLX, on a display connection of its
// own, for the screen's extensions, which makes the GL library load the vendor's driver; SDL's
// window and context then find it loaded. Only for an X display: elsewhere it does nothing.
class GlDriverPreload {
public:
    GlDriverPreload() = default;
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    // Starts the thread when the window will be an X one (DISPLAY named, no Wayland display, no
    // other video driver asked for); false when it did not start.
    bool Start();
    // Waits for the thread and closes its connection (the driver stays loaded for SDL's context).
    void Finish();

private:
    void Run();

    std::thread m_Worker;
    void* m_Display = nullptr;  // the thread's own connection, closed by Finish
    void* m_X11 = nullptr;
    void* m_Gl = nullptr;
};

}  // namespace engine
