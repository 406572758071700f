/*
 * Opens an SDL window with its GL context, switches it between windowed and desktop fullscreen,
 * and paces its buffer swaps. Open fills the handles that the other methods test, so before Open
 * or after Close they do nothing or report zero sizes. Failed steps in Open go through Close,
 * which undoes whatever was reached.
 */
#include "frontend/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

Window::~Window() {
    Close();
}

bool Window::Open(const Options& o, std::string& error) {
    // A second call keeps the existing window and ignores the new options.
    if (m_Window) return true;
    if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Video started here is also stopped by Close; if the caller had it running, it stays up.
        m_OwnsVideo = true;
    }
    // SDL applies these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_Window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_Window) {
        error = SDL_GetError();
        Close();
        return false;
    }
    m_Context = SDL_GL_CreateContext(m_Window);
    if (!m_Context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(m_Window, m_Context);
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    m_Vsync = o.vsync;
    m_Fullscreen = o.fullscreen;
    return true;
}

void Window::Close() {
    // The context goes before its window. Cleared handles make a repeated call harmless, as when
    // the destructor follows an explicit Close.
    if (m_Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    m_Context = nullptr;
    if (m_Window) SDL_DestroyWindow(m_Window);
    m_Window = nullptr;
    if (m_OwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    m_OwnsVideo = false;
}

void Window::ToggleFullscreen() {
    if (!m_Window) return;
    m_Fullscreen = !m_Fullscreen;
    SDL_SetWindowFullscreen(m_Window, m_Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Size(int& w, int& h) const {
    w = h = 0;
    if (m_Window) SDL_GetWindowSize(m_Window, &w, &h);
}

void Window::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (m_Window) SDL_GL_GetDrawableSize(m_Window, &w, &h);
}

void Window::SetSwapIntervalFor(int targetFps) {
    if (!m_Window || !m_Vsync) return;
    SDL_DisplayMode mode{};
    int interval = 1;
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    // At 120 Hz a target of 60 gives interval 2; at 144 Hz the remainder is 24, so it stays 1. The
    // target is tested for zero before the modulo divides by it.
    if (targetFps > 0 && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > targetFps &&
        mode.refresh_rate % targetFps == 0)
        interval = mode.refresh_rate / targetFps;
    // A driver that refuses the longer interval still gets vsync; the frame limiter does the rest.
    if (SDL_GL_SetSwapInterval(interval) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::Swap() {
    if (m_Window) SDL_GL_SwapWindow(m_Window);
}

}  // namespace engine
