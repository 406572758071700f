/*
 * Checks the arithmetic behind drawing without opening a window: fitting the picture into a
 * window, shaping partial fills, summing up frame times and building primitive meshes. Each test
 * calls the geometry code directly with small inputs whose answers can be worked out by hand. The
 * tables feed parameterised tests that check general properties, such as area, edge contact and
 * winding, in place of fixed point lists.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <tuple>

#include "frontend/FillGeometry.h"
#include "frontend/FrameStats.h"
#include "frontend/Letterbox.h"
#include "frontend/PrimitiveGeometry.h"

using namespace engine;

namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the signed area, and
// fabs drops the sign, so either winding works. The modulo closes the outline from the last point
// to the first. For (1,0), (3,0), (1,2) the terms are 0, 6 and -2, so the area is 2. No points
// give 0.
float PolygonArea(const Vector2* p, int n) {
    float a = 0.0f;
    for (int i = 0; i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return std::fabs(a) * 0.5f;
}

// --- Letterbox -----------------------------------------------------------------------------------

struct BoxCase {
    // Window size, then the expected scale and the width of the left and top bars. The scale is
    // the smaller of w / 1280 and h / 720: a 1000 x 1000 window gets 0.78125, a picture 562.5 high
    // and bars of 218.75 above and below.
    float w, h, scale, ox, oy;
};
class LetterboxFit : public testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, KeepsTheReferenceShapeCentred) {
    const BoxCase c = GetParam();
    const Letterbox b = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(b.scale, c.scale);
    EXPECT_FLOAT_EQ(b.offset.x, c.ox);
    EXPECT_FLOAT_EQ(b.offset.y, c.oy);
    // Reference corners land on the letterbox corners, y flipped; and back again.
    const Vector2 topLeft = b.ReferenceToWindow({0, 720});
    EXPECT_FLOAT_EQ(topLeft.x, c.ox);
    EXPECT_FLOAT_EQ(topLeft.y, c.oy);
    const Vector2 bottomRight = b.ReferenceToWindow({1280, 0});
    EXPECT_FLOAT_EQ(bottomRight.x, c.w - c.ox);
    EXPECT_FLOAT_EQ(bottomRight.y, c.h - c.oy);
    // A fractional point away from the corners must survive the trip there and back. The tolerance
    // allows for rounding when scaling one way and then the other.
    const Vector2 p = b.WindowToReference(b.ReferenceToWindow({321.5f, 77.25f}));
    EXPECT_NEAR(p.x, 321.5f, 1e-3f);
    EXPECT_NEAR(p.y, 77.25f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    testing::Values(BoxCase{1280, 720, 1, 0, 0}, BoxCase{1920, 1080, 1.5f, 0, 0}, BoxCase{640, 360, 0.5f, 0, 0},
                    BoxCase{1000, 1000, 1000.0f / 1280, 0, (1000 - 562.5f) / 2},  // bars top and bottom
                    BoxCase{2000, 720, 1, 360, 0}));                              // bars at the sides

// --- Fills ---------------------------------------------------------------------------------------

TEST(FillGeometry, HorizontalAndVerticalSpansGrowFromTheirOrigin) {
    // Origin 0 is the left or bottom side, 1 the right or top. From the far side the span starts
    // at 1 - amount, so 0.3 from the right covers 0.7 to 1.
    FillGeometry::Span l = FillGeometry::Horizontal(0.3f, 0), r = FillGeometry::Horizontal(0.3f, 1);
    EXPECT_FLOAT_EQ(l.min.x, 0.0f);
    EXPECT_FLOAT_EQ(l.max.x, 0.3f);
    EXPECT_FLOAT_EQ(r.min.x, 0.7f);
    EXPECT_FLOAT_EQ(r.max.x, 1.0f);
    FillGeometry::Span b = FillGeometry::Vertical(0.25f, 0), t = FillGeometry::Vertical(0.25f, 1);
    EXPECT_FLOAT_EQ(b.max.y, 0.25f);
    EXPECT_FLOAT_EQ(t.min.y, 0.75f);
    // Out-of-range amounts are held to 0..1.
    EXPECT_FLOAT_EQ(FillGeometry::Horizontal(7.0f, 0).max.x, 1.0f);
    EXPECT_FLOAT_EQ(FillGeometry::Vertical(-1.0f, 0).max.y, 0.0f);
}

// The origin picks the edge whose middle the sweep starts from: 0 bottom, 1 right, 2 top, 3 left.
struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
};
class RadialFill : public testing::TestWithParam<RadialCase> {};

// Degrees counter-clockwise from +x, in [0, 360).
float AngleOf(Vector2 p) {
    // atan2 answers in -180..180, so negative angles move up by a full turn. The middle of the
    // bottom edge gives -90, which becomes 270.
    float a = std::atan2(p.y - 0.5f, p.x - 0.5f) * math::Rad2Deg;
    return a < 0 ? a + 360.0f : a;
}

TEST_P(RadialFill, SweepsTheFilledShareOfTheTurnFromItsOrigin) {
    const RadialCase c = GetParam();
    const FillGeometry::Fan fan = FillGeometry::Radial360(c.amount, c.origin, c.clockwise);
    // Point 0 is the centre and the rest run along the rim, so fewer than three points would not
    // make a triangle, and the lines below read points 1 and count - 1.
    ASSERT_GE(fan.count, 3);
    EXPECT_EQ(fan.points[0], Vector2(0.5f));
    const float start[4] = {270, 0, 90, 180};  // bottom, right, top, left
    EXPECT_NEAR(AngleOf(fan.points[1]), start[c.origin], 1e-3f);
    // fmod keeps the sign of its first argument, so two extra turns keep the sum positive. For
    // 0.62 counter-clockwise from the left: 180 + 223.2 + 720 = 1123.2, which leaves 43.2.
    float end = std::fmod(start[c.origin] + (c.clockwise ? -1.0f : 1.0f) * c.amount * 360.0f + 720.0f, 360.0f);
    float got = AngleOf(fan.points[static_cast<size_t>(fan.count - 1)]);
    // Wraps the difference into -180..180, so that 359.99 and 0.01 count as 0.02 apart and not as
    // almost a full turn.
    EXPECT_NEAR(std::fmod(got - end + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
    // Every rim point is on the square's edge, and the fan never folds back on itself.
    for (int i = 1; i < fan.count; ++i) {
        const Vector2 p = fan.points[static_cast<size_t>(i)];
        // Distance to the nearest of the unit square's four sides; zero means the point lies on
        // the rim.
        const float edge =
            std::min(std::min(std::fabs(p.x), std::fabs(1 - p.x)), std::min(std::fabs(p.y), std::fabs(1 - p.y)));
        EXPECT_NEAR(edge, 0.0f, 1e-5f) << "rim point " << i;
    }
    // The fan lies in a square of area 1, so a larger sum would mean it covers some part twice.
    const float area = PolygonArea(fan.points.data(), fan.count);
    EXPECT_LE(area, 1.0f + 1e-4f);
    // From the middle of an edge, whole quarters of the turn are whole quarters of the square.
    if (std::fmod(c.amount * 4.0f, 1.0f) == 0.0f) {
        // A quarter from the bottom, clockwise, runs over (0.5, 0), (0, 0) and (0, 0.5); with the
        // centre that is a square of side 0.5, area 0.25. Other amounts are skipped because equal
        // angles do not cut equal areas from a square.
        EXPECT_NEAR(area, c.amount, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         testing::Values(RadialCase{0.1f, 0, true}, RadialCase{0.25f, 0, true},
                                         RadialCase{0.3f, 1, false}, RadialCase{0.5f, 2, true},
                                         RadialCase{0.62f, 3, false}, RadialCase{0.75f, 1, true},
                                         RadialCase{0.9f, 0, false}, RadialCase{1.0f, 2, true}));

TEST(FillGeometry, RadialTurnsTheAskedWay) {
    // From the bottom, clockwise on screen (y up): the sweep heads left first; counter-clockwise right.
    FillGeometry::Fan cw = FillGeometry::Radial360(0.1f, 0, true);
    // A tenth of a turn is 36 degrees, short of the corner at 45, so the last point is still on
    // the bottom edge and its x alone tells the direction.
    EXPECT_LT(cw.points[static_cast<size_t>(cw.count - 1)].x, 0.5f);
    FillGeometry::Fan ccw = FillGeometry::Radial360(0.1f, 0, false);
    EXPECT_GT(ccw.points[static_cast<size_t>(ccw.count - 1)].x, 0.5f);
    // Nothing to fill gives no points at all. A full turn, below, has seven: the centre, the
    // start, four corners and the end, which falls on the start again.
    EXPECT_EQ(FillGeometry::Radial360(0.0f, 0, true).count, 0);
    EXPECT_EQ(FillGeometry::Radial360(-2.0f, 0, true).count, 0);
    // A full turn passes all four corners.
    EXPECT_EQ(FillGeometry::Radial360(1.0f, 0, true).count, 7);
}

TEST(FillGeometry, ClipConvexCutsToTheCommonPart) {
    const Vector2 square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The whole triangle has area 2. The slope crosses x = 2 at y = 1, so the cut removes a corner
    // of area 0.5.
    const Vector2 tri[3] = {{1, 0}, {3, 0}, {1, 2}};  // the part inside: x 1..2 under the slope, area 1.5
    // Cutting a convex shape by one edge adds at most one point, so a triangle against four edges
    // needs no more than 7 of these 16.
    Vector2 out[16];
    int n = FillGeometry::ClipConvex(tri, 3, square, 4, out, 16);
    EXPECT_NEAR(PolygonArea(out, n), 1.5f, 1e-5f);
    // Either winding of the clip polygon.
    const Vector2 squareCw[4] = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
    n = FillGeometry::ClipConvex(tri, 3, squareCw, 4, out, 16);
    EXPECT_NEAR(PolygonArea(out, n), 1.5f, 1e-5f);
    // Wholly inside stays whole.
    const Vector2 small[3] = {{0.5f, 0.5f}, {1, 0.5f}, {0.5f, 1}};
    n = FillGeometry::ClipConvex(small, 3, square, 4, out, 16);
    EXPECT_NEAR(PolygonArea(out, n), 0.125f, 1e-6f);
    const Vector2 far[3] = {{5, 5}, {6, 5}, {5, 6}};
    EXPECT_EQ(FillGeometry::ClipConvex(far, 3, square, 4, out, 16), 0);
}

// --- Frame statistics ----------------------------------------------------------------------------

TEST(FrameStats, NearestRankPercentilesAndTheSummaryLine) {
    FrameStats s;
    // With no samples the statistics read zero and the summary keeps its full set of keys.
    EXPECT_EQ(s.Percentile(99), 0.0);
    EXPECT_EQ(s.SummaryJson(), R"({"frames":0,"min":0.000,"median":0.000,"p99":0.000,"max":0.000})");
    for (int i = 100; i >= 1; --i) s.Add(i);  // order of arrival does not matter
    EXPECT_EQ(s.Min(), 1.0);
    EXPECT_EQ(s.Max(), 100.0);
    // Nearest rank picks a real sample and never averages two: the median of 1..100 is the 50th
    // value, 50, not 50.5. Percentile 0 is held to the first rank.
    EXPECT_EQ(s.Median(), 50.0);
    EXPECT_EQ(s.Percentile(99), 99.0);
    EXPECT_EQ(s.Percentile(100), 100.0);
    EXPECT_EQ(s.Percentile(0), 1.0);
    // One slow frame among 600 is below p99; seven are not.
    FrameStats f;
    // With six slow frames in 600, rank 594 is the last fast one. One more makes 601 frames, and
    // 0.99 x 601 = 594.99 rounds up to rank 595, the first slow one.
    for (int i = 0; i < 600; ++i) f.Add(i < 6 ? 30.0 : 5.0);
    EXPECT_EQ(f.Percentile(99), 5.0);
    f.Add(30.0);
    EXPECT_EQ(f.Percentile(99), 30.0);
    FrameStats one;
    one.Add(2.5);
    EXPECT_EQ(one.SummaryJson(), R"({"frames":1,"min":2.500,"median":2.500,"p99":2.500,"max":2.500})");
    // The first frame's time is kept apart: it adds its own key to the summary but leaves the
    // count and the percentiles alone.
    one.SetFirstFrameMs(120.0);
    EXPECT_EQ(one.SummaryJson(),
              R"({"frames":1,"min":2.500,"median":2.500,"p99":2.500,"max":2.500,"first_frame_ms":120.0})");
}

// --- Primitive meshes ----------------------------------------------------------------------------

class Primitive : public testing::TestWithParam<std::tuple<PrimitiveMesh, PrimitiveGeometry::Detail>> {};

TEST_P(Primitive, FillsItsDocumentedBoundsAndFacesOutwards) {
    const PrimitiveMesh m = std::get<0>(GetParam());
    const PrimitiveGeometry g = PrimitiveGeometry::Build(m, std::get<1>(GetParam()));
    ASSERT_FALSE(g.indices.empty());
    ASSERT_EQ(g.indices.size() % 3, 0u);
    // Starts with the limits the wrong way round, so the first vertex sets both.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const auto& v : g.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    const Vector3 bmin = PrimitiveGeometry::BoundsMin(m), bmax = PrimitiveGeometry::BoundsMax(m);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], bmin[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(hi[i], bmax[i], 1e-4f) << "axis " << i;
    }
    // Every triangle is wound so the left-handed view sees its outside counter-clockwise (the plain
    // cross product points inwards), and its normal points away from the middle.
    for (size_t t = 0; t < g.indices.size(); t += 3) {
        const auto &a = g.vertices[g.indices[t]], &b = g.vertices[g.indices[t + 1]], &c = g.vertices[g.indices[t + 2]];
        const Vector3 cr = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction, and its zero cross product would fail the
        // strict comparison below.
        if (glm::length(cr) < 1e-9f) continue;
        const Vector3 n = a.normal + b.normal + c.normal;
        EXPECT_LT(glm::dot(cr, n), 0.0f) << "triangle " << t / 3;
        // For the closed shapes, a triangle's centre seen from the origin points roughly outwards,
        // so the normal must agree with it. A flat plane has no inside to face away from.
        if (m != PrimitiveMesh::Plane) {
            const Vector3 centre = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GE(glm::dot(n, centre), -1e-4f) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    testing::Combine(testing::Values(PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                     PrimitiveMesh::Capsule, PrimitiveMesh::Cone, PrimitiveMesh::Plane),
                     testing::Values(PrimitiveGeometry::Detail::High, PrimitiveGeometry::Detail::Medium,
                                     PrimitiveGeometry::Detail::Low)));

TEST(PrimitiveDetail, LowDetailIsLighterForRoundShapesOnly) {
    for (PrimitiveMesh m :
         {PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule, PrimitiveMesh::Cone}) {
        EXPECT_TRUE(PrimitiveGeometry::HasLowDetail(m));
        // Doubling the low count and adding one to the high count means "at most half": against
        // 1200 indices, 600 passes and 603 does not.
        EXPECT_LT(PrimitiveGeometry::Build(m, PrimitiveGeometry::Detail::Low).indices.size() * 2,
                  PrimitiveGeometry::Build(m, PrimitiveGeometry::Detail::High).indices.size() + 1);
    }
    EXPECT_FALSE(PrimitiveGeometry::HasLowDetail(PrimitiveMesh::Box));
    EXPECT_FALSE(PrimitiveGeometry::HasLowDetail(PrimitiveMesh::Plane));
}

}  // namespace
