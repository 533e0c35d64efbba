#include "platform/core/Mathf.h"
#include "platform/render/art/CoverageRasterizer.h"
#include "platform/render/art/ShapeGeometry.h"
#include "platform/render/art/VectorCanvas.h"

#include <gtest/gtest.h>
#include <map>

using namespace platform;

namespace {

// Coverage of every pixel, keyed by (x, y), for polygons on a small grid.
std::map<std::pair<int, int>, float> CoverageOf(const std::vector<Polygon>& polygons, int w = 40,
                                                int h = 40) {
    std::map<std::pair<int, int>, float> out;
    CoverageRasterizer rasterizer;
    rasterizer.Rasterize(polygons, w, h, [&](int y, int x0, int x1, const float* coverage) {
        for (int x = x0; x < x1; ++x)
            if (coverage[x] > 0) out[{x, y}] = coverage[x];
    });
    return out;
}

float Total(const std::map<std::pair<int, int>, float>& coverage) {
    float sum = 0;
    for (const auto& [at, c] : coverage) sum += c;
    return sum;
}

float At(const std::map<std::pair<int, int>, float>& coverage, int x, int y) {
    auto it = coverage.find({x, y});
    return it == coverage.end() ? 0.0f : it->second;
}

Polygon Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

} // namespace

TEST(CoverageRasterizer, EdgesOnFractionsOfPixelsGiveTheirShare) {
    auto coverage = CoverageOf({Box(2.25f, 3.5f, 6.75f, 8)});
    EXPECT_FLOAT_EQ(At(coverage, 4, 5), 1.0f);
    EXPECT_NEAR(At(coverage, 2, 5), 0.75f, 1e-4f);  // left edge a quarter into the pixel
    EXPECT_NEAR(At(coverage, 6, 5), 0.75f, 1e-4f);  // right edge three quarters in
    EXPECT_NEAR(At(coverage, 4, 3), 0.5f, 1e-4f);   // top edge half way
    EXPECT_NEAR(At(coverage, 2, 3), 0.375f, 1e-4f); // corner
    EXPECT_EQ(At(coverage, 7, 5), 0.0f);
    EXPECT_EQ(At(coverage, 4, 8), 0.0f);
    EXPECT_NEAR(Total(coverage), 4.5f * 4.5f, 1e-3f);
}

TEST(CoverageRasterizer, WindingOrderDoesNotMatterAndOverlapsDoNotAddUp) {
    Polygon clockwise = Box(5, 5, 15, 15);
    Polygon anticlockwise(clockwise.rbegin(), clockwise.rend());
    EXPECT_NEAR(Total(CoverageOf({anticlockwise})), 100.0f, 1e-3f);
    // Two boxes wound alike overlap by 5x10: the union is 150, not 200.
    EXPECT_NEAR(Total(CoverageOf({Box(5, 5, 15, 15), Box(10, 5, 20, 15)})), 150.0f, 1e-3f);
    // Wound against each other, the inner one cuts a hole.
    Polygon inner = Box(8, 8, 12, 12);
    std::reverse(inner.begin(), inner.end());
    EXPECT_NEAR(Total(CoverageOf({Box(5, 5, 15, 15), inner})), 84.0f, 1e-3f);
}

TEST(CoverageRasterizer, ShapesLeavingTheImageAreClipped) {
    auto coverage = CoverageOf({Box(-10, -10, 5, 5), Box(35, 35, 60, 60)}, 40, 40);
    EXPECT_NEAR(Total(coverage), 25.0f + 25.0f, 1e-3f);
    EXPECT_TRUE(CoverageOf({Box(50, 50, 60, 60)}).empty());
}

TEST(ShapeGeometry, CurvesAreCloseToTheirTrueArea) {
    EXPECT_NEAR(Total(CoverageOf({ShapeGeometry::Ellipse({20, 20}, {12, 12})})), Mathf::Pi * 144,
                144 * 0.01f);
    EXPECT_NEAR(Total(CoverageOf({ShapeGeometry::Ellipse({20, 20}, {15, 6})})), Mathf::Pi * 90, 90 * 0.01f);
    // A 20x10 rectangle with corners of radius 4 loses (4 - pi) * 16 of its area.
    float rounded = 200 - (16 - Mathf::Pi * 4) * 4;
    EXPECT_NEAR(Total(CoverageOf({ShapeGeometry::RoundedRect({5, 5}, {20, 10}, {4, 4, 4, 4})})), rounded,
                1.0f);
    // Radii too large for the box are clamped to half its short side: a stadium.
    float stadium = 10 * 10 + Mathf::Pi * 25;
    EXPECT_NEAR(Total(CoverageOf({ShapeGeometry::RoundedRect({5, 5}, {20, 10}, {50, 50, 50, 50})})), stadium,
                1.0f);
}

TEST(ShapeGeometry, StrokeCapsReachAsFarAsTheirKind) {
    struct Case {
        LineCap cap;
        float area;
    } cases[] = {
        {LineCap::Butt, 20 * 4},
        {LineCap::Square, 24 * 4},
        {LineCap::Round, 20 * 4 + Mathf::Pi * 4},
    };
    Polygon line{{10, 20}, {30, 20}};
    for (const Case& c : cases) {
        auto coverage = CoverageOf(ShapeGeometry::Stroke(line, 4, c.cap, LineJoin::Round, false));
        EXPECT_NEAR(Total(coverage), c.area, 0.5f) << static_cast<int>(c.cap);
        EXPECT_FLOAT_EQ(At(coverage, 20, 18), 1.0f);
        EXPECT_EQ(At(coverage, 20, 17), 0.0f);
    }
}

TEST(ShapeGeometry, StrokeJoinsFillTheCornerOnce) {
    // An L of two 20-long arms, width 4: arms overlap in a 2x2 quarter at the corner.
    Polygon corner{{10, 30}, {10, 10}, {30, 10}};
    struct Case {
        LineJoin join;
        float area;
    } cases[] = {
        {LineJoin::Miter, 20 * 4 + 20 * 4 - 4 + 4},         // square outer corner
        {LineJoin::Bevel, 20 * 4 + 20 * 4 - 4 + 2},         // corner cut by a diagonal
        {LineJoin::Round, 20 * 4 + 20 * 4 - 4 + Mathf::Pi}, // quarter circle
    };
    for (const Case& c : cases) {
        auto coverage = CoverageOf(ShapeGeometry::Stroke(corner, 4, LineCap::Butt, c.join, false));
        EXPECT_NEAR(Total(coverage), c.area, 0.5f) << static_cast<int>(c.join);
        for (const auto& [at, value] : coverage) ASSERT_LE(value, 1.0f);
    }
}

TEST(ShapeGeometry, ClosedStrokeRingsTheShape) {
    Polygon square = Box(10, 10, 30, 30);
    auto coverage = CoverageOf(ShapeGeometry::Stroke(square, 2, LineCap::Butt, LineJoin::Miter, true));
    EXPECT_NEAR(Total(coverage), 22 * 22 - 18 * 18, 0.5f);
    EXPECT_EQ(At(coverage, 20, 20), 0.0f); // the inside stays empty
}

TEST(ShapeGeometry, TransformTurnsCounterClockwiseAsSeen) {
    // Turning (10, 0) by 90 degrees about the origin must point it up the screen, to (0, -10).
    PixelAffine turn = PixelAffine::Make({0, 0}, {1, 1}, 90, {0, 0});
    Vector2 p = turn.Apply({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, -10, 1e-4f);
    PixelAffine scaled = PixelAffine::Make({5, 5}, {2, 3}, 0, {1, 0});
    Vector2 q = scaled.Apply({6, 6});
    EXPECT_NEAR(q.x, 8, 1e-4f);
    EXPECT_NEAR(q.y, 8, 1e-4f);
}

TEST(VectorCanvas, GradientRunsAlongItsAngleAcrossTheBounds) {
    Paint paint = Paint::Linear({{0, Color::Red()}, {1, Color::Blue()}}, 0);
    VectorCanvas across(20, 20);
    std::vector<Polygon> all{Box(0, 0, 20, 20)};
    across.Fill(all, paint);
    Image a = across.ToImage();
    EXPECT_GT(a.At(0, 10).r, 240);
    EXPECT_LT(a.At(0, 10).b, 15);
    EXPECT_GT(a.At(19, 10).b, 240);
    EXPECT_NEAR(a.At(10, 3).r, 128, 10);

    paint.angle = 90; // first stop at the bottom
    VectorCanvas upward(20, 20);
    upward.Fill(all, paint);
    Image b = upward.ToImage();
    EXPECT_GT(b.At(10, 19).r, 240);
    EXPECT_GT(b.At(10, 0).b, 240);
}

TEST(VectorCanvas, OpacityBlendsOverWhatIsThere) {
    VectorCanvas canvas(10, 10);
    std::vector<Polygon> all{Box(0, 0, 10, 10)};
    std::vector<Polygon> left{Box(0, 0, 5, 10)};
    canvas.Fill(all, Paint::Solid(Color::Blue()));
    canvas.Fill(left, Paint::Solid(Color::Red()), 0.5f);
    Image image = canvas.ToImage();
    EXPECT_EQ(image.At(2, 5), (Rgba8{128, 0, 128, 255}));
    EXPECT_EQ(image.At(7, 5), (Rgba8{0, 0, 255, 255}));
    // Alone on a clear canvas, half opacity stays half transparent with its full colour.
    VectorCanvas clear(10, 10);
    clear.Fill(left, Paint::Solid(Color::Red()), 0.5f);
    EXPECT_EQ(clear.ToImage().At(2, 5), (Rgba8{255, 0, 0, 128}));
    EXPECT_EQ(clear.ToImage().At(7, 5).a, 0);
}
