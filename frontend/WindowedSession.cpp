#include "frontend/WindowedSession.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <iostream>
#include <string_view>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UINavigation.h"
#include "frontend/Letterbox.h"
#include "frontend/PictureSizes.h"
#include "frontend/ProcessClock.h"
#include "frontend/RasterizerThreads.h"
#include "frontend/ScreenTint.h"
#include "frontend/Screenshot.h"
#include "frontend/SoundSynth.h"
#include "frontend/UiCover.h"

namespace engine {

namespace {
// What happens next: scripts/play.sh says it runs the headless game when the window cannot open.
const char* NoDisplayNext() {
    const char* fallback = SDL_getenv("BLENDIN_HEADLESS_FALLBACK");
    return fallback && *fallback == '1' ? "; playing headless" : "; --headless plays without a window";
}
}  // namespace

WindowedSession::WindowedSession(Engine& engine) : m_Engine(engine), m_Pictures(&m_Renderer), m_Widgets(m_Pictures, m_Fonts) {}

WindowedSession::~WindowedSession() {
    Shutdown();
}

int WindowedSession::Open(const WindowedOptions& o, bool withSound) {
    // What the game reads of the front end is set before the game loads beside the window.
    PictureSizes::RegisterNaturalSizes();
    SoundSynth::RegisterClipLengths();
    Screen::SetFullScreen(o.fullscreen);
    // The environment changes only while no other thread of ours runs.
    RasterizerThreads::CapBeforeContext();
    bool prepared = true;
    std::thread game;
    if (o.prepare) game = std::thread([&] { prepared = o.prepare(); });
    const int rc = OpenWindow(o, withSound);
    m_Driver.Finish();
    if (game.joinable()) game.join();
    RasterizerThreads::KeepFor(m_GlRenderer);
    return prepared ? rc : 1;
}

int WindowedSession::OpenWindow(const WindowedOptions& o, bool withSound) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool driverChosen = chosen && *chosen;
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // Asking SDL would only have its Wayland probe complain on stderr first.
    if (!driverChosen && !(x && *x) && !(wayland && *wayland)) {
        std::cerr << "No display available: neither DISPLAY nor WAYLAND_DISPLAY is set" << NoDisplayNext() << "\n";
        return 3;
    }
    // Only the server that is named: a dead X display should not end in a Wayland probe's complaint.
    if (!driverChosen && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (!driverChosen && !(x && *x)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    // The GL driver loads beside SDL's start.
    m_Driver.Start();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "No display available: " << SDL_GetError() << NoDisplayNext() << "\n";
        return 3;
    }
    m_SdlUp = true;
    // Without X or Wayland, SDL falls back to drivers that draw nowhere: that is no display, unless
    // the user picked such a driver on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") && !driverChosen) {
        std::cerr << "No display available: no X or Wayland display (SDL fell back to its " << driver << " driver)"
                  << NoDisplayNext() << "\n";
        return 3;
    }
    // The glyphs are rasterised while the window and the renderer open.
    m_Fonts.StartBuilding();
    Window::Options wo;
    wo.width = o.width > 0 ? o.width : 1280;
    wo.height = o.height > 0 ? o.height : 720;
    wo.fullscreen = o.fullscreen;
    // Unattended runs draw as fast as they can.
    wo.vsync = o.screenshotPath.empty() && o.benchFrames <= 0;
    std::string error;
    if (!m_Window.Open(wo, error)) {
        std::cerr << "No display available: " << error << "\n";
        return 3;
    }
    if (const GLubyte* renderer = glGetString(GL_RENDERER)) m_GlRenderer = reinterpret_cast<const char*>(renderer);
    IMGUI_CHECKVERSION();
    std::string fontError;
    ImGui::CreateContext(m_Fonts.Finish(fontError));
    m_ImGui = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!fontError.empty()) std::cerr << "Widgets: " << fontError << "\n";
    ImGui_ImplSDL2_InitForOpenGL(m_Window.sdl(), m_Window.glContext());
    m_Backends = true;
    if (!m_UiGl.Init(error)) {
        std::cerr << "Widgets: " << error << "\n";
        return 1;
    }
    // The atlas goes to GL now, and its pixels out of memory before the renderer's first compiles
    // (the driver's largest allocations) come on top of them.
    if (!m_UiGl.UploadFonts(*io.Fonts, error)) std::cerr << "Widgets: " << error << "\n";
    m_Fonts.ReleaseBuildData();
    if (!m_Renderer.Init(error)) {
        std::cerr << "Renderer: " << error << "\n";
        return 1;
    }
    const std::string_view renderer = m_GlRenderer;
    m_SoftwareRaster = renderer.find("llvmpipe") != renderer.npos || renderer.find("softpipe") != renderer.npos;

    // The sound device opens after the first frame (Present), which need not wait for it.
    m_WantSound = withSound;
    return 0;
}

bool WindowedSession::Frame(float dt) {
    InputMapper::Actions actions;
    PumpEvents(actions);
    if (actions.quit) return false;
    if (actions.toggleFullscreen) Screen::SetFullScreen(!Screen::fullScreen());
    if (actions.toggleOverlay) m_Overlay.Toggle();
    // The network and the focus change the game: they go in as input, so a recording keeps them.
    if (actions.toggleNetwork) m_Engine.InputData().ToggleNetwork();
    if (actions.focusLost) m_Sound.SetFocusPaused(true);
    if (actions.focusGained) m_Sound.SetFocusPaused(false);
    if (actions.focusLost) m_Engine.InputData().SetFocus(false);
    if (actions.focusGained) m_Engine.InputData().SetFocus(true);

    m_Engine.Frame(dt);
    // The game's wish (its settings, F11) decides; the window follows.
    if (Screen::fullScreen() != m_Window.fullscreen()) m_Window.ToggleFullscreen();
    m_Engine.RunGuiPass();
    m_Sound.Update(m_Engine.GetSystem<AudioSystem>());
    Draw();
    return true;
}

void WindowedSession::Present() {
    m_Window.Swap();
    if (m_FirstPresentMs >= 0.0) return;
    m_FirstPresentMs = ProcessClock::SinceStartMs();
    // After the first frame is up: the player sees the game sooner, and no later screen waits for it.
    m_Renderer.WarmUp();
    m_UiGl.WarmUp();
    // What the first frame's audio model started is drained from its queue by the next frame's Update.
    std::string error;
    if (m_WantSound && !m_Sound.Open(error)) std::cerr << "Sound off: " << error << "\n";
}

void WindowedSession::PumpEvents(InputMapper::Actions& actions) {
    int ww = 0, wh = 0;
    m_Window.Size(ww, wh);
    m_Mapper.SetLetterbox(Letterbox::Fit(static_cast<float>(ww), static_cast<float>(wh)));
    m_Mapper.SetPointerCaptured(m_Overlay.visible() && ImGui::GetIO().WantCaptureMouse);
    m_Mapper.SetKeyboardCaptured(m_Overlay.visible() && ImGui::GetIO().WantTextInput);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) actions.quit = true;
        m_Mapper.Handle(e, m_Engine.InputData(), actions);
    }
}

void WindowedSession::Draw() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    m_Window.DrawableSize(dw, dh);
    m_Window.Size(ww, wh);
    const Letterbox px = Letterbox::Fit(static_cast<float>(dw), static_cast<float>(dh));
    const Letterbox win = Letterbox::Fit(static_cast<float>(ww), static_cast<float>(wh));

    const Vector2 size = px.ViewportSize();
    const int vx = static_cast<int>(px.offset.x + 0.5f), vy = static_cast<int>(px.offset.y + 0.5f);
    const int vw = static_cast<int>(size.x + 0.5f), vh = static_cast<int>(size.y + 0.5f);
    glViewport(0, 0, dw, dh);
    if (vw < dw || vh < dh) {
        // Bars around the 16:9 picture.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The quality level's share of the pixels: the 3D pass is drawn smaller and stretched.
    // Where the pixels are filled in software, stretching the smaller picture (a texture read per
    // pixel) costs more than the lit pass it saves: measured 9 -> 17.5 ms a frame with the picture
    // stretched at full size, and no level gained. There the 3D pass stays at full size.
    const QualityLevers levers = QualitySettings::Current();
    const float scale = m_SoftwareRaster ? 1.0f : levers.resolutionScale;
    const int sw = static_cast<int>(static_cast<float>(vw) * scale + 0.5f);
    const int sh = static_cast<int>(static_cast<float>(vh) * scale + 0.5f);
    // The widgets first, so that full-view backdrops among them can be mixed into the 3D pass
    // instead of blended over all its pixels afterwards.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* widgets = ImGui::GetBackgroundDrawList();
    m_Widgets.Draw(widgets, win);
    DrawFocusRing(widgets, win);
    const ImVec2 viewMin(win.offset.x, win.offset.y);
    const ImVec2 viewMax(win.offset.x + win.ViewportSize().x, win.offset.y + win.ViewportSize().y);
    const ImGuiIO& io = ImGui::GetIO();
    const ScreenTint tint =
        ScreenTint::Fold(*widgets, viewMin, viewMax, vw < dw || vh < dh, io.Fonts->TexID, io.Fonts->TexUvWhitePixel);

    const bool scaled = (sw < vw || sh < vh) && m_Scaled.Begin(sw, sh);
    const int tx = scaled ? 0 : vx, ty = scaled ? 0 : vy, tw = scaled ? sw : vw, th = scaled ? sh : vh;
    // What lies wholly under an opaque card or button is not drawn (at the widgets' own pixels only:
    // a stretched picture blurs across the edges).
    m_Covered.clear();
    if (!scaled) UiCover::Collect(*widgets, io.Fonts->TexID, io.Fonts->TexUvWhitePixel, viewMin, viewMax, m_Covered);
    if (Camera* cam = Camera::main()) {
        Renderer3D::View view = Renderer3D::CameraView(*cam, cam->aspect());
        view.tint = tint;

        m_List.SetQuality(levers, view.eye);
        m_List.SetCovered(&m_Covered);
        m_List.Collect(m_Engine.ComponentsOfType<MeshRenderer>(), RenderSettings::shadowStrength, &view.viewProj);
        m_Renderer.Draw(m_List, view, tx, ty, tw, th);
    } else {
        // No camera: the sky colour alone.
        Renderer3D::View sky;
        sky.clear = RenderSettings::skyColor;
        sky.tint = tint;
        m_List.Collect({}, 0.0f);
        m_Renderer.Draw(m_List, sky, tx, ty, tw, th);
    }
    if (scaled) m_Scaled.End(vx, vy, vw, vh);

    DebugOverlay::FrameInfo info;
    info.frameMs = m_LastMs;
    info.drawCalls = m_Renderer.drawCalls();
    info.instances = m_List.InstanceCount();
    info.shadows = m_List.Blobs().size();
    info.widgets = m_Widgets.widgetsDrawn();
    info.thumbnails = m_Pictures.ThumbnailCount();
    info.voices = m_Sound.Voices().size();
    m_Overlay.Draw(m_Engine, info);
    ImGui::Render();
    glViewport(0, 0, dw, dh);
    m_UiGl.Render(ImGui::GetDrawData());
}

void WindowedSession::DrawFocusRing(ImDrawList* dl, const Letterbox& box) {
    Button* b = UINavigation::Focused();
    if (!UINavigation::FocusShown() || !b || !b->IsVisible()) return;
    const Rect r = b->ScreenRect();
    const float pad = 5.0f * box.scale;
    const Vector2 a = box.ReferenceToWindow(Vector2(r.xMin(), r.yMax())) - Vector2(pad);
    const Vector2 c = box.ReferenceToWindow(Vector2(r.xMax(), r.yMin())) + Vector2(pad);
    // Dark under light: visible on pale and on dark controls alike.
    dl->AddRect(ImVec2(a.x, a.y), ImVec2(c.x, c.y), IM_COL32(20, 24, 40, 230), 12.0f * box.scale, 0, 7.0f * box.scale);
    dl->AddRect(ImVec2(a.x, a.y), ImVec2(c.x, c.y), IM_COL32(255, 214, 64, 255), 12.0f * box.scale, 0, 4.0f * box.scale);
}

bool WindowedSession::WriteScreenshot(const std::string& path, std::string& error) {
    int dw = 0, dh = 0;
    m_Window.DrawableSize(dw, dh);
    glFinish();
    return Screenshot::WritePng(path, Screenshot::ReadPixels(dw, dh), dw, dh, error);
}

void WindowedSession::Shutdown() {
    m_Sound.Close();
    if (m_Backends) {
        m_Pictures.Release();
        m_UiGl.Shutdown();
        ImGui_ImplSDL2_Shutdown();
        m_Backends = false;
    }
    if (m_ImGui) ImGui::DestroyContext();
    m_ImGui = false;
    if (m_Window.IsOpen()) {
        m_Scaled.Release();
        m_Renderer.Shutdown();
    }
    m_Window.Close();
    if (m_SdlUp) SDL_Quit();
    m_SdlUp = false;
}

}  // namespace engine
