/*
 * Exercises how a headless device measures, draws and caches text, comparing measured sizes,
 * returned boxes, screenshot pixels and page counters. The fixture builds a 400x200 device for
 * each test, so labels and pages kept by one test do not reach the next. The caching tests work in
 * whole frames, from BeginFrame to Present: a label falls idle as frames pass without it, and its
 * page then turns into a spare one for later texts. Page totals are compared with a count taken
 * earlier in the same test.
 */
#include "platform/core/Log.h"
#include "platform/render/device/HeadlessRenderDevice.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Text : public ::testing::Test {
protected:
    HeadlessRenderDevice device{400, 200};

    // The defaults put the anchor at the top-left corner of the drawn box, so tests that give no
    // alignment can treat the position as where the box starts.
    TextStyle Style(int size, HorizontalAlign h = HorizontalAlign::Left,
                    VerticalAlign v = VerticalAlign::Top) {
        TextStyle s;
        s.size = size;
        s.horizontal = h;
        s.vertical = v;
        return s;
    }
};

} // namespace

TEST_F(Text, MeasuresGrowWithSizeLengthAndLines) {
    SizeInt small = device.MeasureText("Score 120", Style(16));
    SizeInt large = device.MeasureText("Score 120", Style(32));
    SizeInt longer = device.MeasureText("Score 120 coins", Style(16));
    SizeInt twoLines = device.MeasureText("Score 120\nx", Style(16));
    TextStyle bold = Style(16);
    bold.face = FontFace::Bold;
    EXPECT_GT(small.width, 30);
    EXPECT_GE(small.height, 16);
    // Twice the size need not give exactly twice the width, since glyph widths may be rounded at
    // each size. The slack is a fifth of the small width: 70 pixels may become 126 to 154.
    EXPECT_NEAR(large.width, small.width * 2, small.width * 0.2);
    EXPECT_GT(longer.width, small.width);
    // The second line holds a lone narrow letter, so equal widths mean the widest line counts, not
    // the sum of the lines or the last one.
    EXPECT_EQ(twoLines.width, small.width);
    // Integer arithmetic: a height of 19 gives 57 / 2 = 28, so two lines must be at least 29 high.
    EXPECT_GT(twoLines.height, small.height * 3 / 2);
    EXPECT_GT(device.MeasureText("Score 120", bold).width, small.width);
    EXPECT_EQ(device.MeasureText("", Style(16)).width, 0);
}

TEST_F(Text, DrawnBoxMatchesTheMeasureAndTheAlignment) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float dx, dy; // where the anchor sits in the box, as a fraction of its size
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
    };
    for (const Case& c : cases) {
        TextStyle style = Style(20, c.h, c.v);
        SizeInt measured = device.MeasureText("Level 7", style);
        RectF box = device.DrawText("Level 7", Vector2{200, 100}, style);
        EXPECT_EQ(box.width, measured.width);
        EXPECT_EQ(box.height, measured.height);
        // Going from the box's left edge by the fraction must lead back to the anchor. A centred
        // box 60 wide starts at 170, and 170 + 60 * 0.5 = 200. The half pixel of slack admits an
        // odd width, such as 61, placed on a whole pixel.
        EXPECT_NEAR(box.x + box.width * c.dx, 200, 0.5f);
        EXPECT_NEAR(box.y + box.height * c.dy, 100, 0.5f);
    }
    // In a box the alignment picks the box's matching point.
    RectF inBox = device.DrawText("Level 7", RectF{0, 0, 100, 50},
                                  Style(20, HorizontalAlign::Right, VerticalAlign::Bottom));
    EXPECT_EQ(inBox.Right(), 100);
    EXPECT_EQ(inBox.Bottom(), 50);
}

TEST_F(Text, GlyphsAppearInTheirColourInsideTheBox) {
    device.BeginFrame(Color::Black());
    TextStyle style = Style(40);
    style.face = FontFace::Bold;
    style.color = Color::Red();
    RectF box = device.DrawText("WAVE", Vector2{20, 20}, style);
    Image shot = device.Screenshot();
    int red = 0, outside = 0;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            const Rgba8& p = shot.At(x, y);
            // The frame was cleared to black, so a pixel with any colour in it was touched by the
            // text, faint edge pixels included.
            bool lit = p.r > 0 || p.g > 0 || p.b > 0;
            if (!lit) continue;
            // The pixel's centre is tested, not its corner, so a pixel on the box's border belongs
            // to the side that holds its middle.
            if (!box.Contains({x + 0.5f, y + 0.5f}))
                ++outside;
            else if (p.r > 200 && p.g == 0 && p.b == 0)
                ++red;
        }
    }
    // Dim edge pixels inside the box are counted in neither total, so this asks for more than 200
    // pixels of nearly full red.
    EXPECT_GT(red, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(Text, LabelsAreCachedWhileUsedAndFreedWhenIdle) {
    device.SetLabelIdleFrames(2);
    // Taken before any text is drawn, so the checks below count label pages apart from those the
    // device already had.
    int pages = device.PageCount();
    for (int frame = 0; frame < 3; ++frame) {
        device.BeginFrame(Color::Black());
        device.DrawText("Coins 5", Vector2{0, 0}, Style(18));
        device.DrawText("Coins 5", Vector2{0, 40}, Style(18)); // another copy, same label
        device.DrawText("Coins 5", Vector2{0, 80}, Style(24)); // another size, another label
        device.Present();
        // Frame 0 renders one label for size 18 and one for size 24, and the second copy at 18
        // reuses the first. Later frames find both in the cache and render none.
        EXPECT_EQ(device.LastFrameStats().labelsRendered, frame == 0 ? 2 : 0) << frame;
        // Counts draws, not distinct labels, so cached text still adds up to three in each frame.
        EXPECT_EQ(device.LastFrameStats().textLabels, 3);
    }
    EXPECT_EQ(device.CachedLabelCount(), 2u);
    EXPECT_EQ(device.PageCount(), pages + 2);
    // Four empty frames go past the idle limit of two, so both labels must have been dropped by
    // the end.
    for (int frame = 0; frame < 4; ++frame) {
        device.BeginFrame(Color::Black());
        device.Present();
    }
    // The textures are given back; their pages wait for the next new texts.
    EXPECT_EQ(device.CachedLabelCount(), 0u);
    EXPECT_EQ(device.SpareLabelPageCount(), 2u);
    // Spare pages still count as pages, so the total does not fall when the labels go.
    EXPECT_EQ(device.PageCount(), pages + 2);
}

TEST_F(Text, NewTextsTakeRetiredPagesAndShowNothingOfTheOldText) {
    device.SetLabelIdleFrames(1);
    device.BeginFrame(Color::Black());
    device.DrawText("88888888", Vector2{0, 0}, Style(30));
    device.Present();
    for (int frame = 0; frame < 3; ++frame) {
        device.BeginFrame(Color::Black());
        device.Present();
    }
    // Stops the test here if there is no spare page, because the reuse checks below would then
    // mean nothing.
    ASSERT_EQ(device.SpareLabelPageCount(), 1u);
    int pages = device.PageCount();

    // A shorter text of the same size fits the spare page: no new page, and the frame is the one a
    // fresh device draws, with nothing of the eights.
    device.BeginFrame(Color::Black());
    device.DrawText("1888", Vector2{40, 40}, Style(30));
    // Read before Present, so these are the counts of the frame still being drawn.
    EXPECT_EQ(device.Stats().labelsRendered, 1);
    EXPECT_EQ(device.PageCount(), pages);
    EXPECT_EQ(device.SpareLabelPageCount(), 0u);
    HeadlessRenderDevice fresh{400, 200};
    fresh.BeginFrame(Color::Black());
    fresh.DrawText("1888", Vector2{40, 40}, Style(30));
    // Comparing every pixel also catches remains of the longer text beside or below the shorter
    // one on the reused page.
    EXPECT_TRUE(device.Screenshot().Pixels() == fresh.Screenshot().Pixels());
    device.Present();

    // A text taller than any spare, or one far smaller than it, gets a page of its own.
    device.BeginFrame(Color::Black());
    device.DrawText("1888", Vector2{0, 0}, Style(60));
    EXPECT_EQ(device.PageCount(), pages + 1);
    device.Present();
}

TEST_F(Text, SparePagesStayWithinTheirBudget) {
    device.SetLabelIdleFrames(1);
    // Each of these is far over a third of the budget of a million pixels.
    device.BeginFrame(Color::Black());
    // Three different texts make three labels; the same text at the same size would share one.
    device.DrawText("WWWWW", Vector2{0, 0}, Style(300));
    device.DrawText("MMMMM", Vector2{0, 0}, Style(300));
    device.DrawText("HHHHH", Vector2{0, 0}, Style(300));
    device.Present();
    int pages = device.PageCount();
    for (int frame = 0; frame < 3; ++frame) {
        device.BeginFrame(Color::Black());
        device.Present();
    }
    EXPECT_EQ(device.CachedLabelCount(), 0u);
    // Three pages of over a third of the budget each cannot all fit in it, so at least one has to
    // be freed.
    EXPECT_LT(device.SpareLabelPageCount(), 3u);
    // Each of the three label pages is either kept as a spare or freed. With two kept, the total
    // is pages - 3 + 2, one fewer than before.
    EXPECT_EQ(device.PageCount(), pages - 3 + static_cast<int>(device.SpareLabelPageCount()));
}

TEST_F(Text, MissingFontIsLoggedOnceAndTextDrawsNothing) {
    LogCapture capture;
    device.Fonts().SetFontPath(FontFace::Regular, "/nonexistent/font.ttf");
    device.BeginFrame(Color::Black());
    // Sizes 20, 21 and 22 are three separate labels using one font, so a single log entry shows
    // the failure is remembered for the font and not for each label.
    for (int i = 0; i < 3; ++i) device.DrawText("Hello", Vector2{0, 0}, Style(20 + i));
    EXPECT_EQ(device.MeasureText("Hello", Style(20)).width, 0);
    EXPECT_EQ(device.Stats().quads, 0);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
    // With a start of 0, rfind can match nowhere but at the beginning. This is a prefix test that
    // leaves the rest of the message free.
    EXPECT_EQ(capture.Entries()[0].message.rfind("cannot open the font /nonexistent/font.ttf", 0), 0u);
}
