#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace engine;

namespace {

TEST_F(UiFixture, ScrollbarValueIsClampedAndReportsChanges) {
    Canvas* canvas = MakeCanvas("Canvas");
    Scrollbar* bar = Make<Scrollbar>("Bar", canvas, {0, 0}, {20, 400});  // 630..650 x 160..560
    bar->direction = ScrollbarDirection::BottomToTop;
    Image* handle = Make<Image>("Handle", bar, {0, 0}, {0, 0});
    bar->handleRect = handle;
    bar->SetSize(0.25f);
    std::vector<float> seen;
    bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    bar->SetValue(1.4f);
    bar->SetValue(1.0f);  // no change, no event
    bar->SetValue(-3.0f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(handle->ScreenRect(), Rect(630, 160, 20, 100));

    // Dragging the handle's centre to the top puts the value at 1.
    Down({640, 210});
    Move({640, 600});
    Up({640, 600});
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(handle->ScreenRect(), Rect(630, 460, 20, 100));
    bar->interactable = false;
    Tap({640, 200});
    EXPECT_EQ(bar->value(), 1.0f);
}

TEST_F(UiFixture, ScrollViewMovesItsContentWithTheFingerWithinBoundsAndDrivesItsBar) {
    Canvas* canvas = MakeCanvas("Canvas");
    ScrollRect* view = Make<ScrollRect>("Characters", canvas, {0, 0}, {300, 200});  // y 260..460
    Widget* content = Make<Widget>("Content", view, {0, 0}, {300, 600});
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1.0f};
    view->content = content;
    Scrollbar* bar = Make<Scrollbar>("Bar", canvas, {200, 0}, {20, 200});
    bar->direction = ScrollbarDirection::BottomToTop;
    view->verticalScrollbar = bar;
    Frame();
    EXPECT_EQ(view->verticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FLOAT_EQ(bar->size(), 200.0f / 600.0f);

    Down({640, 300});
    Move({640, 500});  // up by 200: half way down the list
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    Move({640, 900});  // far beyond the end: stops at the bottom
    Up({640, 900});
    EXPECT_FLOAT_EQ(content->ScreenRect().yMin(), 260.0f);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);

    // Setting the bar's value scrolls the list, as the selection screen's opening animation does.
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(content->ScreenRect().yMax(), 460.0f);
    bar->SetValue(0.25f);
    Frame();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.25f);
    EXPECT_FLOAT_EQ(content->ScreenRect().yMin(), 260.0f - 0.25f * 400.0f);

    // What is outside the view cannot be touched.
    Image* row = Make<Image>("Row", content, {0, -20}, {300, 40});
    row->anchorMin = row->anchorMax = {0.5f, 1.0f};
    Frame();
    ASSERT_GT(row->ScreenRect().yMin(), 460.0f);
    EXPECT_EQ(UISystem::Raycast(row->ScreenRect().center()), nullptr);
}

}  // namespace
