#include "frontend/GlDriverPreload.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

using InitThreadsFn = int (*)();
using OpenDisplayFn = void* (*)(const char*);
using CloseDisplayFn = int (*)(void*);
using DefaultScreenFn = int (*)(void*);
using QueryExtensionsFn = const char* (*)(void*, int);

bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

GlDriverPreload::~GlDriverPreload() {
    Finish();
}

bool GlDriverPreload::Start() {
    if (m_Worker.joinable()) return true;
    // The same choice of video driver as the window's: an X window only.
    if (!Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return false;
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen && std::string_view(chosen) != "x11")
        return false;
    // Xlib's locks must be on before two threads call it, and before either does: SDL turns them on
    // too, but only once its own start is under way, while the thread may be inside Xlib already.
    m_X11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    auto initThreads = m_X11 ? reinterpret_cast<InitThreadsFn>(dlsym(m_X11, "XInitThreads")) : nullptr;
    if (!initThreads || !initThreads()) return false;
    m_Worker = std::thread([this] { Run(); });
    return true;
}

void GlDriverPreload::Run() {
    // The GL library by the name SDL uses.
    const char* glName = std::getenv("SDL_OPENGL_LIBRARY");
    m_Gl = dlopen(glName && *glName ? glName : "libGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!m_Gl) return;
    auto open = reinterpret_cast<OpenDisplayFn>(dlsym(m_X11, "XOpenDisplay"));
    auto screen = reinterpret_cast<DefaultScreenFn>(dlsym(m_X11, "XDefaultScreen"));
    auto query = reinterpret_cast<QueryExtensionsFn>(dlsym(m_Gl, "glXQueryExtensionsString"));
    if (!open || !screen || !query) return;
    m_Display = open(nullptr);
    if (m_Display) query(m_Display, screen(m_Display));
}

void GlDriverPreload::Finish() {
    if (m_Worker.joinable()) m_Worker.join();
    if (m_Display)
        if (auto close = reinterpret_cast<CloseDisplayFn>(dlsym(m_X11, "XCloseDisplay"))) close(m_Display);
    m_Display = nullptr;
    // Our references only: SDL holds its own.
    if (m_Gl) dlclose(m_Gl);
    if (m_X11) dlclose(m_X11);
    m_Gl = m_X11 = nullptr;
}

}  // namespace engine
