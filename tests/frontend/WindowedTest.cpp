#include <gtest/gtest.h>
#include <imgui.h>
#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>

#include "DisplayRunner.h"
#include "RenderTestScene.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISystem.h"
#include "frontend/GlDriverPreload.h"
#include "frontend/RasterizerThreads.h"
#include "frontend/WindowedRunner.h"
#include "frontend/WindowedSession.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Picture Load(const fs::path& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

size_t CountNear(const Picture& p, Color c, int tolerance) {
    const int r = Byte(c.r), g = Byte(c.g), b = Byte(c.b);
    size_t n = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        if (std::abs(p.rgb[i] - r) <= tolerance && std::abs(p.rgb[i + 1] - g) <= tolerance &&
            std::abs(p.rgb[i + 2] - b) <= tolerance)
            ++n;
    return n;
}

// A fresh folder per test; kept in BLENDIN_SCREENSHOT_DIR when that is set, to look at.
fs::path OutputDir() {
    if (const char* keep = std::getenv("BLENDIN_SCREENSHOT_DIR")) {
        fs::create_directories(keep);
        return keep;
    }
    // Removed when the test process ends, so runs do not pile folders up in /tmp.
    struct Scratch {
        fs::path dir = fs::temp_directory_path() / ("blendin-frontend-" + std::to_string(::getpid()));
        Scratch() { fs::create_directories(dir); }
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static Scratch scratch;
    return scratch.dir;
}

TEST(Windowed, ScreenshotShowsSkySceneAndWidgets) {
    RUN_WITH_DISPLAY();
    Engine engine;
    engine.AddSystem<UISystem>();
    render_test::Build();
    const fs::path shot = OutputDir() / "render-test-scene.png";
    fs::remove(shot);
    WindowedOptions o;
    o.screenshotPath = shot.string();
    o.screenshotAfterSeconds = 0.25f;
    ASSERT_EQ(RunWindowed(engine, o), 0);
    // A quarter second at the fixed step: the picture is of the 15th frame or so.
    EXPECT_GE(engine.TimeData().frameCount, 15u);

    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert(static_cast<uint32_t>(p.rgb[i]) << 16 | static_cast<uint32_t>(p.rgb[i + 1]) << 8 | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a flat picture";
    EXPECT_GT(CountNear(p, render_test::kSky, 2), 20000u) << "no sky";
    EXPECT_GT(CountNear(p, render_test::kMarker, 2), 1500u) << "the unlit marker box is missing";
    EXPECT_GT(CountNear(p, render_test::kBanner, 2), 8000u) << "the banner widget is missing";
    // The sky is above the ground: the top-left corner under the top bar shows it, the bottom centre does not.
    const uint8_t* sky = p.At(20, 100);
    EXPECT_NEAR(sky[0], Byte(render_test::kSky.r), 3);
    EXPECT_NEAR(sky[2], Byte(render_test::kSky.b), 3);
}

TEST(Windowed, SeeThroughMaterialsBlendInTheOrderOfTheirQueues) {
    RUN_WITH_DISPLAY();
    Engine engine;
    RenderSettings::ResetToDefaults();
    RenderSettings::skyColor = Color::Black();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({0, 0, -5});
    camGo->AddComponent<Camera>();
    // Made blue first, but red's queue is lower: red is blended on the sky, then blue over it.
    auto blue = Material::Create("Blue", Shader::Unlit(), {0, 0, 1, 0.5f});
    blue->SetRenderQueue(3100);
    auto red = Material::Create("Red", Shader::Unlit(), {1, 0, 0, 0.5f});
    render_test::Shape("Near", PrimitiveMesh::Box, {}, {0, 0, -1}, {4, 4, 0.1f})
        ->GetComponent<MeshRenderer>()
        ->sharedMaterials = {blue};
    render_test::Shape("Far", PrimitiveMesh::Box, {}, {0, 0, 1}, {4, 4, 0.1f})
        ->GetComponent<MeshRenderer>()
        ->sharedMaterials = {red};
    const fs::path shot = OutputDir() / "render-queues.png";
    WindowedOptions o;
    o.screenshotPath = shot.string();
    o.screenshotAfterSeconds = 0.05f;
    ASSERT_EQ(RunWindowed(engine, o), 0);
    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 1280);
    const uint8_t* middle = p.At(640, 360);
    EXPECT_NEAR(middle[0], 64, 3) << "red under the blue";
    EXPECT_NEAR(middle[2], 128, 3) << "blue blended last";

    // Moved below red, blue goes under it.
    blue->SetRenderQueue(2600);
    fs::remove(shot);
    ASSERT_EQ(RunWindowed(engine, o), 0);
    const Picture q = Load(shot);
    ASSERT_EQ(q.width, 1280);
    EXPECT_NEAR(q.At(640, 360)[0], 128, 3);
    EXPECT_NEAR(q.At(640, 360)[2], 64, 3);
}

struct Counter : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(Windowed, ThumbnailsShowTheModelAndRunNoGameCode) {
    RUN_WITH_DISPLAY();
    Engine engine;
    engine.AddSystem<UISystem>();
    Resources::RegisterTemplate(
        "Props/TestCube", std::make_shared<Template>("TestCube", [](GameObject& root) {
            root.AddComponent<Counter>();
            auto* r = root.AddComponent<MeshRenderer>();
            r->color = Color(0.9f, 0.1f, 0.1f);
            render_test::Shape("Lid", PrimitiveMesh::Sphere, {0.9f, 0.1f, 0.1f}, {0, 0.6f, 0}, Vector3(0.6f), &root);
        }));
    // No camera: the picture is the sky colour, a blue panel, and the thumbnail on it.
    RenderSettings::ResetToDefaults();
    GameObject* ui = GameObject::Create("UI");
    Canvas* canvas = ui->AddComponent<Canvas>();
    Image* panel = render_test::Ui<Image>("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel->color = Color(0.0f, 0.0f, 1.0f);
    Image* thumb = render_test::Ui<Image>("Thumb", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300});
    thumb->sprite = "Prop_TestCube";
    const size_t objects = engine.ObjectCount();

    WindowedSession session(engine);
    WindowedOptions o;
    o.benchFrames = 1;  // no vsync
    ASSERT_EQ(session.Open(o, false), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(session.Frame(1.0f / 60));
        session.Present();
    }
    ASSERT_TRUE(session.Frame(1.0f / 60));
    // Only the part of the picture that shows anything is drawn: the thumbnail's command is clipped
    // to less than the image, around the model.
    const ImDrawData* drawn = ImGui::GetDrawData();
    ASSERT_NE(drawn, nullptr);
    int pictures = 0;
    for (int n = 0; n < drawn->CmdListsCount; ++n)
        for (const ImDrawCmd& cmd : drawn->CmdLists[n]->CmdBuffer) {
            if (cmd.TextureId == ImGui::GetIO().Fonts->TexID || cmd.ElemCount == 0) continue;
            ++pictures;
            const float w = cmd.ClipRect.z - cmd.ClipRect.x, h = cmd.ClipRect.w - cmd.ClipRect.y;
            EXPECT_LT(w * h, 0.8f * 300 * 300) << "clip " << cmd.ClipRect.x << "," << cmd.ClipRect.y << " " << w << " x " << h;
            EXPECT_LT(cmd.ClipRect.x, 600.0f);
            EXPECT_GT(cmd.ClipRect.z, 680.0f);
        }
    EXPECT_EQ(pictures, 1);
    const fs::path shot = OutputDir() / "thumbnail.png";
    std::string error;
    ASSERT_TRUE(session.WriteScreenshot(shot.string(), error)) << error;
    EXPECT_EQ(Counter::awakes, 0);
    EXPECT_EQ(engine.ObjectCount(), objects) << "the model built for the picture is still in the scene";

    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 1280);
    // Centre: the red model, lit. Corner of the thumbnail: clear, so the blue panel shows through.
    const uint8_t* centre = p.At(640, 360);
    EXPECT_GT(centre[0], 100);
    EXPECT_LT(centre[1], 60);
    EXPECT_LT(centre[2], 60);
    const uint8_t* corner = p.At(640 - 145, 360 - 145);
    EXPECT_LT(corner[0], 10);
    EXPECT_GT(corner[2], 240);
}

TEST(Windowed, ABackdropOverTheWholeViewLooksAsIfBlendedOverIt) {
    RUN_WITH_DISPLAY();
    Engine engine;
    engine.AddSystem<UISystem>();
    render_test::Build();
    // Over the scene and its widgets: a see-through backdrop, then a panel on it.
    Canvas* canvas = GameObject::Find("HUD")->GetComponent<Canvas>();
    Image* backdrop = render_test::Ui<Image>("Backdrop", canvas, {0, 0}, {0, 0}, {0, 0});
    backdrop->anchorMax = {1, 1};
    Image* panel = render_test::Ui<Image>("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
    panel->color = {0.0f, 1.0f, 0.0f, 1.0f};

    WindowedSession session(engine);
    WindowedOptions o;
    o.benchFrames = 1;  // no vsync
    ASSERT_EQ(session.Open(o, false), 0);
    auto shoot = [&](const Color& c, const char* name) {
        backdrop->color = c;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(session.Frame(0.0f));
            session.Present();
        }
        EXPECT_TRUE(session.Frame(0.0f));
        const fs::path shot = OutputDir() / name;
        std::string error;
        EXPECT_TRUE(session.WriteScreenshot(shot.string(), error)) << error;
        return Load(shot);
    };
    const Picture under = shoot({0, 0, 0, 0}, "backdrop-none.png");
    const Color dim{0.2f, 0.3f, 0.6f, 0.7f};
    const Picture over = shoot(dim, "backdrop-dim.png");
    ASSERT_EQ(under.width, 1280);
    ASSERT_EQ(over.width, 1280);
    // Every pixel but the panel's: what blending the backdrop over the first picture gives (the sky, lit
    // and unlit props, the see-through glass, the blob shadows and the widgets under it alike).
    int worst = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (std::abs(x - 640) <= 101 && std::abs(y - 360) <= 51) continue;
            for (int k = 0; k < 3; ++k) {
                const float c = k == 0 ? dim.r : k == 1 ? dim.g : dim.b;
                const float want = under.At(x, y)[k] * (1.0f - dim.a) + 255.0f * c * dim.a;
                worst = std::max(worst, static_cast<int>(std::lround(std::fabs(over.At(x, y)[k] - want))));
            }
        }
    // Each blended layer rounds to a byte on its own: a see-through thing over another may be a level off.
    EXPECT_LE(worst, 3);
    const uint8_t* onPanel = over.At(640, 360);
    EXPECT_EQ(onPanel[0], 0);
    EXPECT_EQ(onPanel[1], 255) << "drawn after the backdrop: not dimmed";
    EXPECT_EQ(onPanel[2], 0);
}

TEST(Windowed, DebugOverlayDrawsOverTheGame) {
    RUN_WITH_DISPLAY();
    Engine engine;
    engine.AddSystem<UISystem>();
    render_test::Build();
    WindowedSession session(engine);
    WindowedOptions o;
    o.benchFrames = 1;
    ASSERT_EQ(session.Open(o, false), 0);
    session.overlay().SetVisible(true);
    session.overlay().Select(GameObject::Find("Marker"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(session.Frame(1.0f / 60));
        session.Present();
    }
    ASSERT_TRUE(session.Frame(1.0f / 60));
    const fs::path shot = OutputDir() / "debug-overlay.png";
    std::string error;
    ASSERT_TRUE(session.WriteScreenshot(shot.string(), error)) << error;
    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 1280);
    // The overlay's dark panel covers the top left, where the HUD's bar and the sky were.
    size_t dark = 0;
    for (int y = 60; y < 560; ++y)
        for (int x = 20; x < 440; ++x) {
            const uint8_t* c = p.At(x, y);
            if (c[0] < 60 && c[1] < 60 && c[2] < 70) ++dark;
        }
    EXPECT_GT(dark, 420u * 500u / 2) << "no overlay panel";
}

TEST(Windowed, BenchFramesPrintsOneJsonLineAndNothingElse) {
    RUN_WITH_DISPLAY();
    Engine engine;
    engine.AddSystem<UISystem>();
    render_test::Build();
    WindowedOptions o;
    o.benchFrames = 12;
    testing::internal::CaptureStdout();
    const int rc = RunWindowed(engine, o);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0);
    const std::regex line(
        R"(\{"frames":12,"min":[0-9]+\.[0-9]{3},"median":[0-9]+\.[0-9]{3},"p99":[0-9]+\.[0-9]{3},"max":[0-9]+\.[0-9]{3},"first_frame_ms":[0-9]+\.[0-9]\}\n)");
    EXPECT_TRUE(std::regex_match(out, line)) << out;
    EXPECT_EQ(engine.TimeData().frameCount, 12u);
}

// The game's own loading runs beside the window's opening: done before the first frame, and a
// failed one ends the run with 1 once the window is open.
TEST(Windowed, PrepareRunsBeforeTheFirstFrameAndItsFailureEndsTheRun) {
    RUN_WITH_DISPLAY();
    for (const bool loads : {true, false}) {
        Engine engine;
        engine.AddSystem<UISystem>();
        WindowedOptions o;
        o.benchFrames = 2;
        o.prepare = [loads] {
            render_test::Build();
            return loads;
        };
        size_t objectsAtFirstFrame = 0;
        o.beforeFrame = [&engine, &objectsAtFirstFrame](float) {
            if (objectsAtFirstFrame == 0) objectsAtFirstFrame = engine.ObjectCount();
        };
        testing::internal::CaptureStdout();
        const int rc = RunWindowed(engine, o);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, loads ? 0 : 1);
        EXPECT_EQ(objectsAtFirstFrame > 0, loads) << "the scene was not there at the first frame";
    }
}

// llvmpipe gets at most eight rasteriser threads, unless the user chose a number.
TEST(Windowed, SoftwareRasteriserThreadsAreCappedUnlessTheUserChose) {
    RUN_WITH_DISPLAY();
    const long cores = sysconf(_SC_NPROCESSORS_ONLN);
    const std::string capped = std::to_string(std::clamp<long>(cores, 1, RasterizerThreads::kMost));
    for (const std::string chosen : {"", "3"}) {
        if (chosen.empty())
            unsetenv("LP_NUM_THREADS");
        else
            setenv("LP_NUM_THREADS", chosen.c_str(), 1);
        Engine engine;
        WindowedSession session(engine);
        WindowedOptions o;
        o.benchFrames = 1;
        ASSERT_EQ(session.Open(o, false), 0);
        const char* now = std::getenv("LP_NUM_THREADS");
        if (session.glRenderer().find("llvmpipe") == std::string::npos)
            EXPECT_EQ(now ? std::string(now) : std::string(), chosen) << session.glRenderer();
        else
            EXPECT_EQ(now ? std::string(now) : std::string(), chosen.empty() ? capped : chosen);
    }
    unsetenv("LP_NUM_THREADS");
}

// The first frame does not wait for the sound device: it opens once that frame is shown.
TEST(Windowed, TheSoundDeviceOpensOnceTheFirstFrameIsShown) {
    RUN_WITH_DISPLAY();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    engine.AddSystem<UISystem>();
    render_test::Build();
    WindowedSession session(engine);
    WindowedOptions o;
    ASSERT_EQ(session.Open(o, true), 0);
    EXPECT_FALSE(session.sound().IsOpen());
    ASSERT_TRUE(session.Frame(1.0f / 60));
    EXPECT_FALSE(session.sound().IsOpen()) << "opened before the first frame was shown";
    session.Present();
    EXPECT_TRUE(session.sound().IsOpen());
    ASSERT_TRUE(session.Frame(1.0f / 60));
    session.Present();
    unsetenv("SDL_AUDIODRIVER");
}

// The GL driver loads beside SDL's start only where the window will be an X one.
TEST(Windowed, TheGlDriverPreloadsOnlyForAnXWindow) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool starts;
    };
    const Case cases[] = {
        {":987", nullptr, nullptr, true},   {":987", nullptr, "x11", true},  {nullptr, nullptr, nullptr, false},
        {":987", "wayland-0", nullptr, false}, {":987", nullptr, "wayland", false}, {"", nullptr, "x11", false},
    };
    const std::string saved[] = {std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "",
                                 std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : ""};
    const bool had[] = {std::getenv("DISPLAY") != nullptr, std::getenv("WAYLAND_DISPLAY") != nullptr};
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const Case& c : cases) {
        put("DISPLAY", c.display);
        put("WAYLAND_DISPLAY", c.wayland);
        put("SDL_VIDEODRIVER", c.driver);
        // No server answers on display 987: the thread's connection fails and Finish still returns.
        GlDriverPreload preload;
        EXPECT_EQ(preload.Start(), c.starts) << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-")
                                             << " " << (c.driver ? c.driver : "-");
        preload.Finish();
    }
    put("DISPLAY", had[0] ? saved[0].c_str() : nullptr);
    put("WAYLAND_DISPLAY", had[1] ? saved[1].c_str() : nullptr);
    unsetenv("SDL_VIDEODRIVER");
}

TEST(Windowed, WithoutADisplayItSaysSoAndReturns3) {
    // The X11 driver with no display to talk to.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Engine engine;
    testing::internal::CaptureStderr();
    const int rc = RunWindowed(engine, WindowedOptions{});
    const std::string err = testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(rc, 3);
    EXPECT_EQ(err.rfind("No display available: ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
