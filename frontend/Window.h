#pragma once
#include <string>

struct SDL_Window;

namespace engine {

// The game's SDL window with an OpenGL 3.3 core context.
class Window {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
        std::string title = "Blend In";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` set when there is no display or no suitable GL context.
    bool Open(const Options& options, std::string& error);
    void Close();
    bool IsOpen() const { return m_Window != nullptr; }

    void ToggleFullscreen();
    bool fullscreen() const { return m_Fullscreen; }
    // In window coordinates (mouse events use these) and in drawable pixels (GL uses these).
    void Size(int& w, int& h) const;
    void DrawableSize(int& w, int& h) const;
    void Swap();
    // Waits for as many display refreshes a frame as bring the display's rate to `targetFps` (one
    // when it does not divide evenly or is not known). Nothing when the window was opened without vsync.
    void SetSwapIntervalFor(int targetFps);

    SDL_Window* sdl() const { return m_Window; }
    void* glContext() const { return m_Context; }

private:
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Fullscreen = false;
    bool m_OwnsVideo = false;
    bool m_Vsync = false;
};

}  // namespace engine
