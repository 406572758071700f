#pragma once
#include <string>
#include <vector>

#include "frontend/DebugOverlay.h"
#include "frontend/FrameStats.h"
#include "frontend/GlDriverPreload.h"
#include "frontend/InputMapper.h"
#include "frontend/PictureBook.h"
#include "frontend/Renderer3D.h"
#include "frontend/ScaledTarget.h"
#include "frontend/SceneDrawList.h"
#include "frontend/SoundOutput.h"
#include "frontend/UiGlRenderer.h"
#include "frontend/UiFonts.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "frontend/WindowedRunner.h"

struct ImDrawList;

namespace engine {

class Engine;

// The window and everything that draws and sounds in it, around one engine: events in, one engine
// frame, the scene and its widgets drawn, sound following the audio model.
class WindowedSession {
public:
    explicit WindowedSession(Engine& engine);
    ~WindowedSession();
    WindowedSession(const WindowedSession&) = delete;
    WindowedSession& operator=(const WindowedSession&) = delete;

    // 0 when open; 3 with one stderr line "No display available: …"; 1 on another failure, or when
    // the options' `prepare` (run on a worker thread while the window opens) said false.
    // `withSound` opens the audio device once the first frame is shown (a missing one only costs the
    // sound).
    int Open(const WindowedOptions& options, bool withSound);
    // Events, one engine frame of `dt`, drawing; false once the window was closed. The frame is left
    // in the back buffer until Present().
    bool Frame(float dt);
    // Shows the frame; after the first one, what no frame should wait for: the warm-ups and the
    // sound device.
    void Present();
    // From the process's start to the first frame shown (before the warm-ups after it), in ms;
    // below 0 until then.
    double firstPresentMs() const { return m_FirstPresentMs; }
    // Vsync for a target frame rate: every refresh, or every second one for half the display's rate.
    void SetSwapInterval(int targetFps) { m_Window.SetSwapIntervalFor(targetFps); }
    // The drawn frame (before Present) as a PNG.
    bool WriteScreenshot(const std::string& path, std::string& error);

    const SceneDrawList& drawList() const { return m_List; }
    const Renderer3D& renderer() const { return m_Renderer; }
    const WidgetRenderer& widgets() const { return m_Widgets; }
    const UiGlRenderer& widgetsGl() const { return m_UiGl; }
    // What GL says draws (GL_RENDERER), once open.
    const std::string& glRenderer() const { return m_GlRenderer; }
    SoundOutput& sound() { return m_Sound; }
    DebugOverlay& overlay() { return m_Overlay; }
    void SetLastFrameMs(float ms) {
        m_LastMs = ms;
        m_Overlay.Record(ms);
    }

private:
    int OpenWindow(const WindowedOptions& options, bool withSound);
    void PumpEvents(InputMapper::Actions& actions);
    void Draw();
    void DrawFocusRing(ImDrawList* dl, const Letterbox& box);
    void Shutdown();

    Engine& m_Engine;
    GlDriverPreload m_Driver;  // while the window opens
    Window m_Window;
    Renderer3D m_Renderer;
    ScaledTarget m_Scaled;
    PictureBook m_Pictures;
    UiFonts m_Fonts;
    WidgetRenderer m_Widgets;
    UiGlRenderer m_UiGl;
    SoundOutput m_Sound;
    InputMapper m_Mapper;
    DebugOverlay m_Overlay;
    SceneDrawList m_List;
    std::vector<UiCover::Rect> m_Covered;  // this frame's, kept for its room
    float m_LastMs = 0.0f;
    double m_FirstPresentMs = -1.0;
    bool m_SoftwareRaster = false;
    bool m_WantSound = false;
    std::string m_GlRenderer;
    bool m_SdlUp = false, m_ImGui = false, m_Backends = false;
};

}  // namespace engine
