#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragSurface.h"

using namespace engine;

namespace {

TEST_F(UiFixture, DragSurfaceReportsBeginDeltasAndEndOfTouchesThatBeginOnIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    DragSurface* surface = Make<DragSurface>("Look", canvas, {320, 0}, {640, 720});  // right half
    std::vector<Vector2> downs, begins, deltas, ends;
    surface->onPointerDown.AddListener([&](Vector2 p) { downs.push_back(p); });
    surface->onBeginDrag.AddListener([&](Vector2 p) { begins.push_back(p); });
    surface->onDrag.AddListener([&](Vector2 d) { deltas.push_back(d); });
    surface->onEndDrag.AddListener([&](Vector2 p) { ends.push_back(p); });

    Down({1000, 300});
    EXPECT_EQ(downs, std::vector<Vector2>{Vector2(1000, 300)});
    EXPECT_FALSE(surface->dragging());
    Move({1003, 300});
    EXPECT_TRUE(surface->dragging());
    EXPECT_EQ(begins, std::vector<Vector2>{Vector2(1003, 300)});
    Move({1010, 290});
    Frame(3);  // a still finger sends nothing
    Move({500, 200});  // leaving the surface keeps the drag
    EXPECT_EQ(surface->PointerPosition(), Vector2(500, 200));
    Up({490, 200});
    const std::vector<Vector2> expected = {{3, 0}, {7, -10}, {-510, -90}, {-10, 0}};
    EXPECT_EQ(deltas, expected);
    EXPECT_EQ(ends, std::vector<Vector2>{Vector2(490, 200)});
    EXPECT_FALSE(surface->dragging());

    // A touch that begins elsewhere, or a tap, is no drag.
    Down({100, 300});
    Move({1000, 300});
    Up({1000, 300});
    Tap({900, 300});
    EXPECT_EQ(begins.size(), 1u);
    EXPECT_EQ(deltas.size(), 4u);
    EXPECT_EQ(downs.size(), 2u);

    // Two fingers drag independently; a button over the surface keeps its own touches.
    Button* pause = Make<Button>("Pause", canvas, {600, 320}, {60, 60});
    int clicks = 0;
    pause->onClick.AddListener([&] { ++clicks; });
    deltas.clear();
    Down({1240, 680}, 2);
    Down({800, 100}, 3);
    Move({820, 100}, 3);
    Up({1240, 680}, 2);
    Up({820, 100}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(deltas, std::vector<Vector2>{Vector2(20, 0)});
}

}  // namespace
