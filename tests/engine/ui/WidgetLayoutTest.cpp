/*
 * Pins down where widgets land on screen, when they count as visible, and what a look at the
 * screen reports about them. The cases build a small tree with the fixture's helpers, change
 * public fields or transforms, and read the result back at once. No frame runs in between, so the
 * answers have to come from the current state of the tree. Rectangles are given as lower-left
 * corner and size, in a 1280 x 720 frame whose y grows upwards.
 */
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragSurface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// One row of the layout table, filled by position, so the member order must match the rows below.
// The size is the anchor span times the parent's size plus sizeDelta; the pivot then sits at the
// anchor point moved by anchoredPosition. For TopRightCornerPivot x is 100 + 400 - 5 - 50 = 445
// and y is 50 + 200 - 5 - 30 = 215.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // inside a parent at (100, 50) of 400 x 200
};

// UiFixture is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class AnchoredLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AnchoredLayout, PlacesTheRectInsideItsParent) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = MakeCanvas("Canvas");
    Widget* parent = Make<Widget>("Parent", canvas, {0, 0}, {400, 200});
    // Make leaves the anchors at the centre. With anchors and pivot at the lower-left corner,
    // anchoredPosition is simply that corner, which gives the round (100, 50) the expected values
    // build on.
    parent->anchorMin = parent->anchorMax = {0, 0};
    parent->pivot = {0, 0};
    parent->anchoredPosition = {100, 50};
    Widget* w = Make<Widget>("Child", parent, c.anchoredPosition, c.sizeDelta);
    w->anchorMin = c.anchorMin;
    w->anchorMax = c.anchorMax;
    w->pivot = c.pivot;
    // Checked first, because a misplaced parent would make each child rectangle wrong for a reason
    // unrelated to the case.
    EXPECT_EQ(parent->ScreenRect(), Rect(100, 50, 400, 200));
    EXPECT_EQ(w->ScreenRect(), c.expected);
}

// With stretched anchors a negative sizeDelta is a margin shared by both sides:
// StretchedWithMargins is 400 - 20 = 380 wide and starts at 100 + 10 = 110. The lambda turns the
// row's name into the test's name, so names must be unique and hold only characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredLayout,
    ::testing::Values(
        LayoutCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
        LayoutCase{"CentredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -30}, {40, 20}, {290, 110, 40, 20}},
        LayoutCase{"TopRightCornerPivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}, {445, 215, 50, 30}},
        LayoutCase{"BottomLeftPivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {50, 30}, {100, 50, 50, 30}},
        LayoutCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        LayoutCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {100, 210, 400, 40}},
        LayoutCase{"LeftHalf", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 50, 200, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, OverlayCanvasFillsTheReferenceFrameAndScaleGrowsAboutThePivot) {
    Canvas* canvas = MakeCanvas("Canvas");
    EXPECT_EQ(canvas->ScreenRect(), Rect(0, 0, 1280, 720));
    Widget* row = Make<Widget>("Row", canvas, {0, 0}, {200, 100});
    Widget* cell = Make<Widget>("Cell", row, {50, 0}, {20, 10});
    row->transform().SetLocalScale({2, 2, 2});
    // The row doubles about its centre (640, 360); what is inside moves and grows with it.
    EXPECT_EQ(row->ScreenRect(), Rect(440, 260, 400, 200));
    // The cell's centre is 50 right of the row's, doubled to 100, so it sits at (740, 360). Its
    // size doubles to 40 x 20, which puts the corner at (720, 350).
    EXPECT_EQ(cell->ScreenRect(), Rect(720, 350, 40, 20));
    EXPECT_EQ(cell->ScreenScale(), Vector2(2, 2));
}

// A widget that shares its object with the canvas takes the canvas's rectangle, whatever its own
// anchors and size say, and children are laid out against that.
TEST_F(UiFixture, WidgetOnTheCanvasObjectIsTheCanvasRect) {
    Canvas* canvas = MakeCanvas("Canvas");
    Widget* root = canvas->gameObject().AddComponent<Widget>();
    Widget* corner = Make<Widget>("Corner", root, {0, 0}, {10, 10});
    corner->anchorMin = corner->anchorMax = corner->pivot = {1, 0};
    EXPECT_EQ(root->ScreenRect(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(corner->ScreenRect(), Rect(1270, 0, 10, 10));
}

// An inactive object hides everything below it, while disabling a component acts on the subtree
// only when that component is the canvas. Each state is undone before the next is tried, so one
// cause is seen at a time.
TEST_F(UiFixture, VisibilityFollowsObjectsComponentsAndCanvas) {
    Canvas* canvas = MakeCanvas("Canvas");
    Widget* panel = Make<Widget>("Panel", canvas, {0, 0}, {100, 100});
    Text* label = Make<Text>("Label", panel, {0, 0}, {100, 100});
    EXPECT_TRUE(label->IsVisible());
    panel->SetEnabled(false);  // a switched-off widget hides only itself
    EXPECT_TRUE(label->IsVisible());
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(label->IsVisible());
    panel->gameObject().SetActive(true);
    canvas->SetEnabled(false);
    EXPECT_FALSE(label->IsVisible());
    canvas->SetEnabled(true);
    // Enabled and active, but with no canvas above it, so there is nothing to show it on.
    GameObject* loose = GameObject::Create("NoCanvas");
    EXPECT_FALSE(loose->AddComponent<Text>()->IsVisible());
}

TEST_F(UiFixture, FillAmountStaysWithinZeroAndOne) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* gauge = Make<Image>("Gauge", canvas, {0, 0}, {100, 10});
    EXPECT_EQ(gauge->fillAmount(), 1.0f);
    // The results are compared exactly, so a sum that ends a hair above one must still read as
    // 1.0. NaN compares false with every number and could slip through a clamp made of plain
    // comparisons; it has to come out as 0.
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {(50.0f + 50.0f) / 100.0f, 1.0f},
                 {1.0000001f, 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        gauge->SetFillAmount(c.in);
        EXPECT_EQ(gauge->fillAmount(), c.out) << "in " << c.in;
    }
}

TEST_F(UiFixture, SetNativeSizeUsesThePictureTableAndKeepsTheSizeWhenUnknown) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* icon = Make<Image>("Icon", canvas, {0, 0}, {10, 10});
    SpriteSizes::Set("Uncaught", 64, 48);
    // Spreads the anchors over a tenth of the canvas, 128 x 72. Were they left apart, a sizeDelta
    // of 64 x 48 would give a rectangle of 192 x 120, so SetNativeSize has to bring them together
    // as well.
    icon->anchorMax = {0.6f, 0.6f};
    icon->sprite = "Uncaught";
    icon->SetNativeSize();
    EXPECT_EQ(icon->sizeDelta, Vector2(64, 48));
    EXPECT_EQ(icon->ScreenRect().size(), Vector2(64, 48));
    icon->sprite = "NeverMeasured";
    icon->SetNativeSize();
    EXPECT_EQ(icon->sizeDelta, Vector2(64, 48));
    // The table is reached through static calls and outlives the fixture, so the entry is removed
    // before other tests run.
    SpriteSizes::Clear();
}

}  // namespace

TEST_F(UiFixture, OneLookSeesWhatTheSeparateQueriesSeeAndEachLookLaysOutAfresh) {
    Canvas* canvas = MakeCanvas("Canvas");
    Widget* panel = Make<Widget>("Panel", canvas, {-100, 0}, {400, 300});
    auto* play = Make<Button>("Play", panel, {0, 50}, {120, 40});
    Make<Text>("Label", play, {0, 0}, {100, 30})->text = "Play";
    Make<Text>("Title", panel, {0, 120}, {300, 40})->text = "Blend In";
    Make<Text>("Blank", panel, {0, -120}, {300, 40});
    Make<Image>("Gauge", panel, {0, -50}, {200, 20});
    Make<Joystick>("Stick", canvas, {-500, -250}, {150, 150});
    Make<DragSurface>("Turn", canvas, {300, 0}, {500, 600});

    // Flattens each entry to path, label and left edge, so lists of different view types compare
    // as plain strings and a mismatch prints readably.
    const auto paths = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& v : list) out.push_back(v.path + " " + v.label + " " + std::to_string(v.rect.x));
        return out;
    };
    VisibleScreen screen = UISystem::Look();
    EXPECT_EQ(paths(screen.buttons), paths(UISystem::VisibleButtons()));
    EXPECT_EQ(paths(screen.texts), paths(UISystem::VisibleTexts()));
    EXPECT_EQ(paths(screen.images), paths(UISystem::VisibleImages()));
    EXPECT_EQ(paths(screen.joysticks), paths(UISystem::VisibleJoysticks()));
    EXPECT_EQ(paths(screen.dragSurfaces), paths(UISystem::VisibleDragSurfaces()));
    ASSERT_EQ(screen.buttons.size(), 1u);
    EXPECT_EQ(screen.buttons[0].label, "Play");
    EXPECT_EQ(screen.texts.size(), 2u);  // the blank one is not seen
    // The panel's centre is at (540, 360) and the button's 50 above it, at (540, 410); taking off
    // half of 120 x 40 gives (480, 390).
    EXPECT_EQ(screen.buttons[0].rect, Rect(480, 390, 120, 40));

    // A look without the texts' places and the pictures' rectangles sees the same widgets and words.
    VisibleScreen lean;
    // Skipped parts come back empty, not stale: texts keep their label, images keep their path,
    // and buttons and joysticks stay complete.
    UISystem::Look(lean, {.textRects = false, .textPaths = false, .imageRects = false});
    EXPECT_EQ(paths(lean.buttons), paths(screen.buttons));
    ASSERT_EQ(lean.texts.size(), screen.texts.size());
    for (size_t i = 0; i < lean.texts.size(); ++i) {
        EXPECT_EQ(lean.texts[i].label, screen.texts[i].label);
        EXPECT_EQ(lean.texts[i].path, "");
        EXPECT_EQ(lean.texts[i].rect, Rect());
    }
    ASSERT_EQ(lean.images.size(), 1u);
    EXPECT_EQ(lean.images[0].path, screen.images[0].path);
    EXPECT_EQ(lean.images[0].rect, Rect());
    EXPECT_EQ(paths(lean.joysticks), paths(screen.joysticks));

    // A field or a name changed between two looks (no transform touched) shows at once.
    panel->anchoredPosition = {0, 0};
    // The names are changed in the middle, at the top and at the leaf of the path in turn, so a
    // path remembered at any of the three levels would show up as stale.
    panel->gameObject().name = "Menu";
    EXPECT_EQ(UISystem::Look().buttons[0].rect, Rect(580, 390, 120, 40));
    EXPECT_EQ(UISystem::Look().buttons[0].path, "Canvas/Menu/Play");
    canvas->gameObject().name = "Root";
    EXPECT_EQ(UISystem::Look().buttons[0].path, "Root/Menu/Play");
    play->gameObject().name = "Go";
    EXPECT_EQ(UISystem::Look().buttons[0].path, "Root/Menu/Go");
    EXPECT_EQ(play->ScreenRect(), Rect(580, 390, 120, 40));
}

TEST_F(UiFixture, EachLookSeesCanvasesResortedShownHiddenAndMovedWithinOneFrame) {
    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 1);
    Make<Text>("A", back, {0, 0}, {100, 30})->text = "a";
    Make<Text>("B", front, {0, 0}, {100, 30})->text = "b";
    // Joins the labels in the order the look lists them: canvases by rising sortingOrder, and
    // within a canvas in tree order.
    const auto seen = [] {
        std::string out;
        for (const auto& t : UISystem::Look().texts) out += t.label;
        return out;
    };
    EXPECT_EQ(seen(), "ab");
    back->sortingOrder = 2;
    EXPECT_EQ(seen(), "ba");
    Text* c = Make<Text>("C", front, {0, 0}, {100, 30});
    c->text = "c";
    EXPECT_EQ(seen(), "bca");
    c->transform().SetParent(&back->transform(), false);
    EXPECT_EQ(seen(), "bac");
    front->gameObject().SetActive(false);
    EXPECT_EQ(seen(), "ac");
    c->SetEnabled(false);
    EXPECT_EQ(seen(), "a");

    // A panel in the world shows only while it is in front of the camera.
    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>();
    GameObject* board = GameObject::Create("Board");
    board->transform().SetPosition({0, 0, 5});
    Canvas* world = board->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    Make<Text>("W", world, {0, 0}, {100, 30})->text = "w";
    EXPECT_EQ(seen(), "wa");
    // The board stands 5 along +z, where the unturned camera looks. Half a turn puts it behind,
    // and turning back must bring it into the list again.
    eye->transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(seen(), "a");
    eye->transform().SetEulerAngles({0, 0, 0});
    EXPECT_EQ(seen(), "wa");
}
