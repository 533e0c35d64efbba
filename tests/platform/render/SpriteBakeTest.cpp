/*
 * Checks that splitting the work of drawing vector pictures never shows in the result. One test
 * assembles a picture from separately drawn bands of rows, the other loads the same sprites with
 * one thread and with three, and both ask for equal pixels.
 */
#include "platform/core/Log.h"
#include "platform/render/art/ShapeGeometry.h"
#include "platform/render/art/SpriteLibrary.h"
#include "platform/render/art/VectorCanvas.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Pieces that cross the band edges, a gradient and overlapping strokes: every row of a band must come
// out as the whole picture has it.
void Draw(VectorCanvas& canvas) {
    // The points run from y = 3 to y = 38.25, so the line crosses both cuts used below, at rows 13
    // and 29.
    Polygon zigzag{{2, 3}, {30, 12.5f}, {5, 21}, {37, 38.25f}};
    canvas.Fill(ShapeGeometry::Stroke(zigzag, 3.5f, LineCap::Round, LineJoin::Round, false),
                Paint::Solid(Color::Red()), 0.8f);
    std::vector<Polygon> disc{ShapeGeometry::Ellipse({20, 20}, {13.3f, 9.7f})};
    canvas.Fill(disc, Paint::Linear({{0, Color::Blue()}, {1, Color::Green()}}, 35), 0.6f);
}

} // namespace

TEST(VectorCanvas, BandsBakedApartMakeTheWholePicture) {
    VectorCanvas whole(40, 40);
    Draw(whole);
    Image expected = whole.ToImage();
    Image banded(40, 40);
    // The end row is exclusive: 0 to 12, 13 to 28 and 29 to 39 cover all 40 rows once. They are
    // drawn out of order to show that no band depends on an earlier one.
    for (auto [first, end] : {std::pair{29, 40}, std::pair{0, 13}, std::pair{13, 29}}) {
        // A band keeps the full picture's size and coordinates, so the same drawing code serves it
        // unchanged.
        VectorCanvas band(40, 40, first, end);
        Draw(band);
        band.CopyRowsTo(banded);
    }
    EXPECT_EQ(banded.Pixels(), expected.Pixels());
}

TEST(SpriteLibrary, ThreadsAndBandsDoNotChangeThePictures) {
    // Tall enough for several bands of rows, and drawn over every band edge.
    const char* text = R"({ "sprites": [
        { "name": "tall", "size": [90, 300], "shapes": [
            { "type": "rect", "rect": [3, 5, 80, 290], "radius": 17, "fill": "#20a0f0", "outline": "#102030" },
            { "type": "stroke", "points": [[5, 10], [80, 140], [10, 290]], "width": 9, "color": "#f0c020" },
            { "type": "circle", "center": [45, 150], "radius": 33, "fill": "#ff0000", "opacity": 0.5 } ] },
        { "name": "small", "size": [12, 12], "shapes": [
            { "type": "circle", "center": [6, 6], "radius": 5, "fill": "#00ff00" } ] } ] })";
    LogCapture capture;
    SpriteLibrary one, many;
    SpriteBakeOptions single, several;
    single.threads = 1;
    several.threads = 3;
    ASSERT_EQ(one.LoadFromString(text, "Sprites/tall.json", single), 2);
    ASSERT_EQ(many.LoadFromString(text, "Sprites/tall.json", several), 2);
    // Anything logged while loading fails the test and shows its message.
    for (const auto& e : capture.Entries()) ADD_FAILURE() << e.message;
    for (const char* name : {"tall", "small"}) {
        const Image& a = one.Find(name)->image;
        const Image& b = many.Find(name)->image;
        ASSERT_EQ(a.Width(), b.Width()) << name;
        EXPECT_EQ(a.Pixels(), b.Pixels()) << name;
    }
}
