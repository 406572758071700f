/*
 * Fills the active scene with fixed content, so that pictures and timings taken from it can be
 * compared. Build runs BuildWorld for the camera and the 3D objects, then BuildWidgets for one
 * canvas of screen widgets; the two share no objects and can be used alone. Both go through small
 * helpers that create an object, parent it, add one component and set its placement, then return a
 * pointer for the caller to adjust. Positions and colours come from constants and loop counters,
 * with nothing random.
 */
#pragma once
// A scene of about 150 primitives and 40 widgets for the windowed tests and the render benchmark.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/NameTag.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace render_test {

using namespace engine;

// Colours the tests look for in the picture.
inline constexpr Color kSky{0.40f, 0.70f, 0.95f, 1.0f};
inline constexpr Color kMarker{1.0f, 0.0f, 1.0f, 1.0f};  // an unlit box: drawn exactly in this colour
inline constexpr Color kBanner{1.0f, 1.0f, 0.0f, 1.0f};  // a plain widget rectangle

// Position and scale are local: they count from the parent when there is one and from the world
// otherwise. Rotation is left alone, so callers turn the object afterwards.
inline GameObject* Shape(const std::string& name, PrimitiveMesh mesh, Color color, Vector3 pos, Vector3 scale,
                         GameObject* parent = nullptr, bool isStatic = false) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalScale(scale);
    go->isStatic = isStatic;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return go;
}

// T must be a component with the anchor, position and size fields set below, and parent must not
// be null. Both anchors get the same point, so the rectangle hangs from one spot of its parent
// with size as its extent.
template <class T>
T* Ui(const std::string& name, Component* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetParent(&parent->transform(), false);
    T* w = go->AddComponent<T>();
    w->anchorMin = w->anchorMax = anchor;
    w->anchoredPosition = pos;
    w->sizeDelta = size;
    return w;
}

// Text starts out white; a caller that wants another colour sets it on the returned pointer, as
// the banner's black text does.
inline Text* Label(const std::string& name, Component* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                   const std::string& text, float fontSize) {
    Text* t = Ui<Text>(name, parent, anchor, pos, size);
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::White();
    return t;
}

inline Camera* BuildWorld() {
    // The settings are static and may hold values from an earlier scene. The reset has to come
    // before the sky colour, or it would wipe it.
    RenderSettings::ResetToDefaults();
    RenderSettings::skyColor = kSky;

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({0.0f, 7.0f, -13.0f});
    // The camera is aimed after it is placed, because the direction to the target depends on where
    // it stands.
    camGo->transform().LookAt({0.0f, 0.0f, 3.0f});
    Camera* cam = camGo->AddComponent<Camera>();

    // The slab is 0.2 thick and centred at -0.1, which puts its top at y = 0, the level the other
    // heights are worked out from.
    Shape("Ground", PrimitiveMesh::Box, {0.45f, 0.70f, 0.35f}, {0, -0.1f, 4}, {26, 0.2f, 22}, nullptr, true);
    GameObject* table =
        Shape("Table", PrimitiveMesh::Box, {0.60f, 0.40f, 0.25f}, {-5, 0.9f, 0}, {3, 0.15f, 2}, nullptr, true);
    (void)table;
    Shape("Marker", PrimitiveMesh::Box, kMarker, {5.5f, 1.0f, -2.0f}, {1.6f, 2.0f, 1.6f})
        ->GetComponent<MeshRenderer>()
        ->lit = false;
    // An alpha below 1 sends this sphere to the transparent queue, so the scene exercises blending
    // as well as opaque drawing.
    Shape("Glass", PrimitiveMesh::Sphere, {0.6f, 0.8f, 1.0f, 0.4f}, {0, 1.2f, -4}, {1.5f, 1.5f, 1.5f});
    // Rests on the table: the table's top is 0.9 + 0.075 = 0.975, and the apple's underside is 1.2
    // - 0.225 = 0.975.
    Shape("Apple", PrimitiveMesh::Sphere, {0.85f, 0.1f, 0.1f}, {-5, 1.2f, 0}, {0.45f, 0.45f, 0.45f});

    // A field of props: every primitive, many colours.
    const PrimitiveMesh meshes[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                    PrimitiveMesh::Capsule, PrimitiveMesh::Cone};
    int n = 0;
    for (int z = 0; z < 12; ++z)
        for (int x = 0; x < 12; ++x, ++n) {
            // Rows are 12 long and the cycle is 5, so each row starts two primitives further on
            // than the last: row 1 starts at n = 12, a cylinder. Columns are therefore mixed too.
            const PrimitiveMesh m = meshes[n % 5];
            const float h = (m == PrimitiveMesh::Cylinder || m == PrimitiveMesh::Capsule) ? 0.3f : 0.3f;
            // A capsule is two units tall at scale 1, so 0.3 makes it 0.6 tall, and with its
            // centre at 0.3 it stands on the ground.
            const Vector3 scale = (m == PrimitiveMesh::Cylinder || m == PrimitiveMesh::Capsule)
                                      ? Vector3(0.5f, 0.3f, 0.5f)
                                      : Vector3(0.6f);
            // Red and blue follow the column and green the row, so no two props share a colour.
            // The channels stay within 0.2 to 0.9.
            Color c{0.2f + 0.06f * static_cast<float>(x), 0.25f + 0.05f * static_cast<float>(z),
                    0.9f - 0.06f * static_cast<float>(x)};
            GameObject* prop = Shape("Prop" + std::to_string(n), m, c, {-7.5f + 1.35f * x, h, 1.0f + 1.2f * z}, scale);
            // Each prop is turned 17 degrees further than the one before. The angle is not
            // wrapped: the last, n = 143, gets 2431, the same heading as 271.
            prop->transform().SetLocalEulerAngles({0, 17.0f * static_cast<float>(n), 0});
        }
    // Two characters with name tags over their heads.
    for (int i = 0; i < 2; ++i) {
        GameObject* body = Shape("Hider" + std::to_string(i), PrimitiveMesh::Capsule, {0.95f, 0.6f, 0.2f},
                                 {-2.0f + 4.0f * i, 0.9f, -3.0f}, {0.8f, 0.9f, 0.8f});
        // The head inherits the body's uneven scale, and its own scale cancels that: 0.8 x 0.9
        // across and 0.9 x 0.8 up both give 0.72, a round ball. Its centre lands at 0.9 + 1.25 x
        // 0.9 = 2.025.
        Shape("Head", PrimitiveMesh::Sphere, {1.0f, 0.85f, 0.7f}, {0, 1.25f, 0}, {0.9f, 0.8f, 0.9f}, body);
        // The tag is a root object tied to its character only through head and headOffset, so the
        // body's scale does not distort the text.
        GameObject* tagGo = GameObject::Create("NameTag");
        auto* canvas = tagGo->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        canvas->worldSize = {2.0f, 0.5f};
        auto* tag = tagGo->AddComponent<NameTag>();
        Text* t = Label("Name", canvas, {0.5f, 0.5f}, {0, 0}, {200, 50}, i == 0 ? "YOU" : "Bella", 36);
        t->Stretch();
        t->outline = true;
        tag->text = t;
        tag->head = body;
        tag->headOffset = {0, 1.6f, 0};
    }
    return cam;
}

inline void BuildWidgets() {
    GameObject* root = GameObject::Create("HUD");
    Canvas* canvas = root->AddComponent<Canvas>();

    Image* bar = Ui<Image>("TopBar", canvas, {0.5f, 1.0f}, {0, -40}, {1280, 80});
    bar->sprite = "RoundedRect";
    bar->color = {0.1f, 0.1f, 0.2f, 0.75f};
    Image* banner = Ui<Image>("Banner", canvas, {0.5f, 0.0f}, {0, 25}, {400, 50});
    banner->color = kBanner;
    Label("BannerText", banner, {0.5f, 0.5f}, {0, 0}, {400, 50}, "Blend In", 30)->color = Color::Black();

    Ui<Image>("CoinIcon", canvas, {0, 1}, {50, -40}, {56, 56})->sprite = "Coin";
    Text* coins = Label("Coins", canvas, {0, 1}, {150, -40}, {140, 60}, "1250", 40);
    coins->alignment = TextAlign::MiddleLeft;
    coins->outline = true;
    coins->bold = true;
    Text* title = Label("Title", canvas, {0.5f, 1}, {0, -40}, {600, 70}, "Round Won", 54);
    title->bold = true;
    title->shadow = true;
    title->shadowOffset = {3, -3};
    title->outline = true;
    title->outlineColor = {0.1f, 0.2f, 0.5f, 1};

    Button* pause = Ui<Button>("PauseBtn", canvas, {1, 1}, {-50, -40}, {64, 64});
    // Ui placed only the Button component, so the Image added beside it is given the same anchors,
    // position and size by hand. Change both together.
    Image* pauseBg = pause->gameObject().AddComponent<Image>();
    pauseBg->sprite = "Circle";
    pauseBg->color = {0.95f, 0.45f, 0.2f, 1};
    pauseBg->anchorMin = pauseBg->anchorMax = {1, 1};
    pauseBg->anchoredPosition = {-50, -40};
    pauseBg->sizeDelta = {64, 64};
    Ui<Image>("PauseIcon", pause, {0.5f, 0.5f}, {0, 0}, {34, 34})->sprite = "Pause";
    Button* off = Ui<Button>("DisabledBtn", canvas, {1, 1}, {-130, -40}, {64, 64});
    off->interactable = false;

    // Gauges: radial timer, horizontal progress, vertical level.
    Image* timerBack = Ui<Image>("TimerBack", canvas, {1, 0.5f}, {-80, 120}, {110, 110});
    timerBack->sprite = "Circle";
    timerBack->color = {0, 0, 0, 0.4f};
    Image* timer = Ui<Image>("TimerFill", canvas, {1, 0.5f}, {-80, 120}, {100, 100});
    timer->sprite = "Circle";
    timer->color = {0.3f, 0.9f, 0.4f, 1};
    timer->type = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->SetFillAmount(0.7f);
    Label("TimerText", canvas, {1, 0.5f}, {-80, 120}, {100, 40}, "00:21", 26);
    Image* track = Ui<Image>("Track", canvas, {0.5f, 0.5f}, {0, 250}, {500, 26});
    track->color = {0.1f, 0.1f, 0.1f, 0.6f};
    // Two units smaller than the track on every side, so the track shows as a border.
    Image* fill = Ui<Image>("TrackFill", canvas, {0.5f, 0.5f}, {0, 250}, {496, 22});
    fill->sprite = "RoundedRect";
    fill->color = {1.0f, 0.75f, 0.1f, 1};
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.45f);
    Image* scan = Ui<Image>("Scan", canvas, {0, 0.5f}, {90, 150}, {120, 120});
    scan->sprite = "FaceHappy";
    scan->type = ImageType::Filled;
    scan->fillMethod = FillMethod::Radial360;
    scan->SetFillAmount(0.6f);

    // The result board's faces, stars and locks.
    for (int i = 0; i < 8; ++i) {
        Image* face = Ui<Image>("Face" + std::to_string(i), canvas, {0, 0.5f}, {60.0f + 62.0f * i, -60}, {54, 54});
        face->sprite = i % 3 == 0 ? "FaceSad" : "FaceHappy";
    }
    const char* icons[] = {"Star", "StarEmpty", "Lock", "Tick",       "Close",  "Gift",
                           "Ad",   "Retry",     "Home", "ArrowRight", "Caught", "Uncaught"};
    // Two rows of six. The row comes from integer division: i = 7 is column 1, row 1, at x = 122,
    // y = -192. The count must match the length of icons.
    for (int i = 0; i < 12; ++i)
        Ui<Image>(std::string("Icon") + icons[i], canvas, {0, 0.5f},
                  {60.0f + 62.0f * (i % 6), -130.0f - 62.0f * (i / 6)}, {52, 52})
            ->sprite = icons[i];

    Scrollbar* bar2 = Ui<Scrollbar>("Scroll", canvas, {1, 0.5f}, {-30, -120}, {20, 220});
    bar2->direction = ScrollbarDirection::BottomToTop;
    Widget* handle = Ui<Widget>("Handle", bar2, {0.5f, 0.5f}, {0, 0}, {20, 60});
    // Being a child is not enough: the scrollbar is told which widget is its handle, as the
    // joystick is told its knob.
    bar2->handleRect = handle;
    bar2->SetSize(0.3f);
    bar2->SetValue(0.6f);

    Joystick* stick = Ui<Joystick>("Joystick", canvas, {0, 0}, {150, 150}, {200, 200});
    Widget* knob = Ui<Widget>("Knob", stick, {0.5f, 0.5f}, {0, 0}, {90, 90});
    stick->knob = knob;
    stick->movementRange = 60;
}

// The whole test scene in the engine's active scene.
inline void Build() {
    // The returned camera is dropped; code that needs the pointer can call BuildWorld itself.
    BuildWorld();
    BuildWidgets();
}

}  // namespace render_test
