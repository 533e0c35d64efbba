/*
 * Feeds JSON text to SpriteFileParser and checks both the sprite definitions that come back and
 * the messages logged on the way. Each LogCapture is created before the parse it watches, since
 * the messages are read from it afterwards. Correct input must give the expected values, while
 * faulty input must give a message with source, line and column and cost no more than the broken
 * shape or sprite. The last test goes through SpriteLibrary instead, so that odd values which get
 * past the parser are carried on into loading.
 */
#include "platform/core/Log.h"
#include "platform/render/art/SpriteFileParser.h"
#include "platform/render/art/SpriteLibrary.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The first sprite leaves out pixelsPerUnit, pivot and outlineWidth to take them from the
// defaults, and the second sets its own pixelsPerUnit and pivot. The gradient mixes both ways of
// writing a stop, a bare colour and a position with a colour. The key "_note" has to pass without
// a message, although other unknown fields are warned about.
const char* const GoodFile = R"({
  "palette": { "leaf": "#40a040", "glassy": "#80c0ff80" },
  "defaults": { "pixelsPerUnit": 50, "pivot": [0.5, 0], "outlineWidth": 2 },
  "sprites": [
    { "name": "bush", "size": [40, 30],
      "shapes": [ { "type": "circle", "center": [20, 15], "radius": 12, "fill": "leaf", "outline": "#000" },
                  { "type": "ellipse", "center": [20, 10], "radii": [6, 3], "fill": "glassy", "_note": "shine" } ] },
    { "name": "button", "size": [100, 40], "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [10, 12, 10, 8],
      "shapes": [ { "type": "rect", "rect": [0, 0, 100, 40], "radius": 10,
                    "fill": { "stops": ["#ff0000", [1, "#0000ff"]], "angle": 0 } } ] }
  ]
})";

} // namespace

TEST(SpriteFile, ReadsSpritesWithTheFileDefaultsAndTheirOwnValues) {
    LogCapture capture;
    auto sprites = SpriteFileParser::Parse(GoodFile, "Sprites/test.json");
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().message;
    ASSERT_EQ(sprites.size(), 2u);
    const SpriteDefinition& bush = sprites[0];
    EXPECT_EQ(bush.name, "bush");
    EXPECT_EQ(bush.source, "Sprites/test.json");
    EXPECT_EQ(bush.width, 40);
    EXPECT_EQ(bush.height, 30);
    EXPECT_FLOAT_EQ(bush.pixelsPerUnit, 50);
    EXPECT_EQ(bush.pivot, (Vector2{0.5f, 0}));
    ASSERT_EQ(bush.shapes.size(), 2u);
    EXPECT_EQ(bush.shapes[0].type, ShapeType::Circle);
    // The circle gives an outline colour but no width, so the 2 comes from the file's defaults.
    EXPECT_FLOAT_EQ(bush.shapes[0].outlineWidth, 2);
    ASSERT_TRUE(bush.shapes[0].fill.has_value());
    EXPECT_FALSE(bush.shapes[0].fill->gradient); // no shade in this file
    // The last two digits of "#80c0ff80" are the alpha, and hexadecimal 80 is 128, about 0.502 of
    // full.
    EXPECT_NEAR(bush.shapes[1].fill->color.a, 128 / 255.0f, 1e-3f);

    const SpriteDefinition& button = sprites[1];
    EXPECT_FLOAT_EQ(button.pixelsPerUnit, 100);
    EXPECT_EQ(button.pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(button.border, (std::array<int, 4>{10, 12, 10, 8}));
    ASSERT_TRUE(button.shapes[0].fill->gradient);
    EXPECT_EQ(button.shapes[0].fill->stops.size(), 2u);
    EXPECT_FLOAT_EQ(button.shapes[0].fill->angle, 0);
}

// An object without a "sprites" array is read as a sprite itself. With no defaults in the file,
// the pivot falls back to the centre.
TEST(SpriteFile, OneSpriteMayBeTheWholeFile) {
    auto sprites = SpriteFileParser::Parse(
        R"({ "name": "dot", "size": [8, 8], "shapes": [ { "type": "circle", "center": [4, 4], "radius": 3, "fill": "#fff" } ] })",
        "Sprites/dot.json");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].name, "dot");
    EXPECT_EQ(sprites[0].pivot, (Vector2{0.5f, 0.5f}));
}

// The sprite's shade applies to its shapes unless a shape sets its own, so the second rectangle
// with shade 0 stays flat.
TEST(SpriteFile, ShadeTurnsFlatFillsIntoATopLitGradient) {
    auto sprites = SpriteFileParser::Parse(
        R"({ "name": "s", "size": [8, 8], "shade": 0.5, "shapes": [
               { "type": "rect", "rect": [0, 0, 8, 8], "fill": "#808080" },
               { "type": "rect", "rect": [0, 0, 8, 8], "fill": "#808080", "shade": 0 },
               { "type": "stroke", "points": [[0, 0], [8, 8]], "width": 1, "color": "#808080", "outline": "#000000" } ] })",
        "Sprites/s.json");
    ASSERT_EQ(sprites.size(), 1u);
    const auto& shapes = sprites[0].shapes;
    ASSERT_TRUE(shapes[0].fill->gradient);
    // At 90 degrees the first stop lies at the bottom and the last at the top, which is why the
    // front colour must be the darker one.
    EXPECT_FLOAT_EQ(shapes[0].fill->angle, 90);
    EXPECT_LT(shapes[0].fill->stops.front().color.r, shapes[0].fill->stops.back().color.r); // dark bottom
    EXPECT_FALSE(shapes[1].fill->gradient);
    // A stroke names its colour "color" in the file, yet it ends up in the same fill field as
    // other shapes and is shaded like them.
    EXPECT_TRUE(shapes[2].fill->gradient);
    EXPECT_FALSE(shapes[2].outline->gradient); // outlines stay flat
}

TEST(SpriteFile, ProblemsNameThePlaceSpriteAndShapeAndSkipOnlyWhatIsBroken) {
    // A fault in the sprite's own name, size, pixelsPerUnit or border drops the whole sprite,
    // leaving just the good one. A fault in a shape drops that shape and keeps the sprite, and a
    // warning drops nothing. Messages count sprites and shapes from 1 and use the sprite's name
    // once it is known, so the one without a name is called "sprite 2".
    struct Case {
        const char* sprite; // the faulty sprite, placed in a file after a good one
        LogLevel level;
        // Where the bare value also occurs earlier, the text is made longer to single it out. A
        // plain 2 would be found in "center" first, so the misspelt radius is searched for as 2,
        // "fill".
        const char* at;      // the text the message points at, its first occurrence in the sprite
        const char* message; // after "F:1:<column>: "
        std::size_t sprites; // sprites still read, the good one included
        std::size_t shapes;  // shapes kept in the faulty sprite when it survives
    } cases[] = {
        {R"({ "size": [4, 4] })", LogLevel::Error, R"({)", R"(sprite 2: missing "name")", 1, 0},
        {R"({ "name": "a" })", LogLevel::Error, R"({)", R"(sprite "a": missing "size")", 1, 0},
        {R"({ "name": "a", "size": [0, 4] })", LogLevel::Error, R"([0, 4])",
         R"(sprite "a": "size" must be whole numbers from 1 to 4096)", 1, 0},
        {R"({ "name": "a", "size": [4.5, 4] })", LogLevel::Error, R"([4.5, 4])",
         R"(sprite "a": "size" must be whole numbers from 1 to 4096)", 1, 0},
        {R"({ "name": "a", "size": [4, 4], "pixelsPerUnit": 0 })", LogLevel::Error, R"(0 })",
         R"(sprite "a": "pixelsPerUnit" must be above 0)", 1, 0},
        {R"({ "name": "a", "size": [4, 4], "border": [1, 2, 3] })", LogLevel::Error, R"([1, 2, 3])",
         R"(sprite "a": "border" must be [left, bottom, right, top] in whole pixels)", 1, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "blob" }, { "type": "circle", "center": [2, 2], "radius": 1, "fill": "#fff" } ] })",
         LogLevel::Error, R"("blob")", R"(sprite "a": shape 1: unknown shape type "blob")", 2, 1},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": [2, 2], "radius": -1, "fill": "#fff" } ] })",
         LogLevel::Error, R"(-1)", R"(sprite "a": shape 1 (circle): "radius" must be above 0)", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": [2, 2], "radius": "5", "fill": "#fff" } ] })",
         LogLevel::Error, R"("5")", R"(sprite "a": shape 1 (circle): "radius" must be a number)", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": "middle", "radius": 1, "fill": "#fff" } ] })",
         LogLevel::Error, R"("middle")", R"(sprite "a": shape 1 (circle): "center" must be [x, y])", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": [2, 2], "radius": 1, "fill": "skn" } ] })",
         LogLevel::Error, R"("skn")", R"(sprite "a": shape 1 (circle): unknown colour "skn")", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": [2, 2], "radius": 1, "fill": "#12345" } ] })",
         LogLevel::Error, R"("#12345")", R"(sprite "a": shape 1 (circle): bad colour "#12345")", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "rect", "rect": [0, 0, 4, 4], "fill": { "stops": ["#fff"] } } ] })",
         LogLevel::Error, R"(["#fff"])",
         R"(sprite "a": shape 1 (rect): a gradient needs "stops" with at least two colours)", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "polygon", "points": [[0, 0], [1, 1]], "fill": "#fff" } ] })",
         LogLevel::Error, R"([[0, 0], [1, 1]])",
         R"(sprite "a": shape 1 (polygon): "points" needs at least 3 points)", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "stroke", "points": [[0, 0], [1, 1]], "width": 1 } ] })",
         LogLevel::Error, R"({ "type": "stroke")", R"(sprite "a": shape 1 (stroke): missing "color")", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "stroke", "points": [[0, 0], [1, 1]], "width": 1, "color": "#fff", "cap": "flat" } ] })",
         LogLevel::Error, R"("flat")",
         R"(sprite "a": shape 1 (stroke): "cap" must be "round", "square" or "butt")", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": [2, 2], "radius": 1, "raduis": 2, "fill": "#fff" } ] })",
         LogLevel::Warning, R"(2, "fill")", R"(sprite "a": shape 1 (circle): unknown field "raduis")", 2, 1},
        {R"({ "name": "a", "size": [4, 4], "colour": "#fff", "shapes": [] })", LogLevel::Warning, R"("#fff")",
         R"(sprite "a": unknown field "colour")", 2, 0},
        {R"({ "name": "a", "size": [4, 4], "shapes": [ { "type": "circle", "center": [2, 2], "radius": 1 } ] })",
         LogLevel::Warning, R"({ "type": "circle")",
         R"(sprite "a": shape 1 (circle): has neither "fill" nor "outline" and draws nothing)", 2, 1},
        {R"(42)", LogLevel::Error, R"(42)", R"(sprite 2 must be an object)", 1, 0},
    };
    // Each case gets its own text and capture, so a message from one can't satisfy the check of
    // another.
    for (const Case& c : cases) {
        const std::string head = R"({ "sprites": [ { "name": "good", "size": [2, 2] }, )";
        const std::string text = head + c.sprite + "] }";
        // Columns count from 1, hence the added one. The head is 51 characters long, so a fault at
        // the very start of the sprite is reported at column 52, and the [0, 4] of the third case,
        // 23 characters in, at column 75.
        const std::string message =
            "F:1:" + std::to_string(head.size() + std::string(c.sprite).find(c.at) + 1) + ": " + c.message;
        LogCapture capture;
        auto sprites = SpriteFileParser::Parse(text, "F");
        // The message may stand anywhere among those captured, so other messages about the same
        // text don't fail the case.
        EXPECT_TRUE(capture.Contains(c.level, message))
            << message
            << "\n  got: " << (capture.Entries().empty() ? "nothing" : capture.Entries()[0].message);
        // Stops the test on a wrong count, because the lines below index into the list.
        ASSERT_EQ(sprites.size(), c.sprites) << c.message;
        EXPECT_EQ(sprites[0].name, "good");
        // When the faulty sprite was dropped there is no second entry to look at, and the shapes
        // number of that case goes unused.
        if (c.sprites == 2) {
            EXPECT_EQ(sprites[1].shapes.size(), c.shapes) << c.message;
        }
    }
}

// A syntax error makes the whole text unusable, so not even the sprite begun before it is
// returned, and one message covers it all.
TEST(SpriteFile, BrokenJsonIsReportedWithItsPosition) {
    LogCapture capture;
    // The comma after "a" promises another key, but the closing brace follows. That brace is the
    // 18th character of the second line, which gives the position 2:18 expected below.
    auto sprites =
        SpriteFileParser::Parse("{ \"sprites\": [\n  { \"name\": \"a\", } ] }", "Sprites/bad.json");
    EXPECT_TRUE(sprites.empty());
    ASSERT_EQ(capture.Entries().size(), 1u);
    const std::string& message = capture.Entries()[0].message;
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the JSON library's wording open.
    EXPECT_EQ(message.rfind("Sprites/bad.json:2:18: syntax error while parsing object key", 0), 0u)
        << message;
}

TEST(SpriteFile, WrongTypesAnywhereNeverThrow) {
    // The texts put a wrong type at each level in turn: the whole file, the palette, the defaults,
    // a sprite, a shape and the values within a shape. The radius 1e39 is a valid JSON number but
    // lies beyond the largest float, about 3.4e38.
    const char* texts[] = {
        "[]",
        R"({ "sprites": {} })",
        R"({ "palette": [1, 2], "sprites": [] })",
        R"({ "palette": { "x": 5 }, "sprites": [] })",
        R"({ "defaults": { "pivot": 3 }, "sprites": [] })",
        R"({ "sprites": [ { "name": 7, "size": [1, 1] } ] })",
        R"({ "sprites": [ { "name": "a", "size": [1, 1], "shapes": [ 5, null, [], { "type": 3 } ] } ] })",
        R"({ "sprites": [ { "name": "a", "size": [1, 1], "shapes": [ { "type": "rect", "rect": [0, 0, "1", 1] },
             { "type": "stroke", "points": [[0, 0], ["a", 1]], "width": 1, "color": "#fff" },
             { "type": "polygon", "points": [[0, 0], [1, 0], [1, 1]], "fill": { "stops": [[0, 5], [1, "#fff"]] } },
             { "type": "circle", "center": [1, 1], "radius": 1, "fill": "#fff", "outline": { "width": 2 } },
             { "type": "circle", "center": [1, 1], "radius": 1e39, "fill": "#fff" } ] } ] })",
    };
    for (const char* text : texts) {
        // A fresh capture for each text makes sure that every one of them is reported in its own
        // right. Surviving without an exception is not enough, as silence fails too.
        LogCapture capture;
        SpriteLibrary library;
        EXPECT_NO_THROW(library.LoadFromString(text, "F")) << text;
        EXPECT_FALSE(capture.Entries().empty()) << text;
    }
}
