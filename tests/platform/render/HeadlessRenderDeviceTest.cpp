/*
 * Draws through a headless device and checks the resulting pixels, the quad and draw call counts,
 * the page count and the window events. A test creates its textures, opens a frame with
 * BeginFrame, draws, and reads Screenshot or Stats while the frame is still open. Present closes
 * the frame: its counts move to LastFrameStats and Stats starts again from zero. The fixture
 * builds a new 320 by 200 device for each test, so textures, pages and pending events never carry
 * over.
 */
#include "platform/render/device/HeadlessRenderDevice.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Rgba8 Red{255, 0, 0, 255};
constexpr Rgba8 Green{0, 255, 0, 255};
constexpr Rgba8 Blue{0, 0, 255, 255};
constexpr Rgba8 White{255, 255, 255, 255};

// Two pixels side by side: red on the left, blue on the right.
Image RedBlue() {
    Image image(2, 1);
    image.At(0, 0) = Red;
    image.At(1, 0) = Blue;
    return image;
}

class Headless : public ::testing::Test {
protected:
    HeadlessRenderDevice device{320, 200};
};

} // namespace

TEST_F(Headless, ConsecutiveQuadsOnOnePageAreOneDrawCall) {
    TextureId a = device.CreateTexture(Image(8, 8, Red));
    TextureId b = device.CreateTexture(Image(16, 4, Blue));
    // The false keeps this texture off the shared atlas page, so three textures make two pages.
    TextureId alone = device.CreateTexture(Image(8, 8, Green), false);
    ASSERT_EQ(device.PageCount(), 2);
    struct Case {
        const char* name;
        std::vector<TextureId> sequence; // NoTexture stands for a filled rectangle
        // A new call starts when the page changes or when drawing switches between sprites and
        // filled rectangles. With a and b on one page, "a, b, a, b" stays one call, while "a,
        // alone, b, alone" changes page at every step and needs four.
        int drawCalls;
    } cases[] = {
        {"one atlas", {a, b, a, b, a, b, a, b}, 1},
        {"rects together", {NoTexture, NoTexture, NoTexture}, 1},
        {"rect between sprites", {a, NoTexture, b}, 3},
        {"own texture between", {a, alone, b, alone}, 4},
        {"empty frame", {}, 0},
    };
    for (const Case& c : cases) {
        device.BeginFrame(Color::Black());
        for (TextureId t : c.sequence) {
            if (t == NoTexture)
                device.FillRect({0, 0, 10, 10}, Color::White());
            else
                device.DrawQuad(Quad::FromRect(t, {0, 0, 10, 10}));
        }
        device.Present();
        EXPECT_EQ(device.LastFrameStats().drawCalls, c.drawCalls) << c.name;
        // Filled rectangles count as quads too, so the total is the length of the sequence.
        EXPECT_EQ(device.LastFrameStats().quads, static_cast<int>(c.sequence.size())) << c.name;
        EXPECT_EQ(device.Stats().drawCalls, 0) << c.name;
    }
}

TEST_F(Headless, ScreenshotShowsRectsSpritesMirrorsAndTints) {
    TextureId redBlue = device.CreateTexture(RedBlue());
    TextureId white = device.CreateTexture(Image(4, 4, White));
    device.BeginFrame(Color::Green());
    device.FillRect({10, 10, 40, 20}, Color::Red());
    // The two pixels stretch over 100, so red covers x from 100 to 149 and blue from 150 to 199;
    // the samples at 120 and 180 stay well clear of the middle.
    device.DrawQuad(Quad::FromRect(redBlue, {100, 10, 100, 20}));
    Quad mirrored = Quad::FromRect(redBlue, {100, 40, 100, 20});
    // Corners 0 and 1 lie side by side, as do 2 and 3. Swapping both pairs while the texture
    // coordinates stay put flips the picture left to right.
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    device.DrawQuad(mirrored);
    device.DrawQuad(Quad::FromRect(white, {10, 100, 40, 40}, Color::Blue()));
    device.DrawQuad(Quad::FromRect(white, {60, 100, 40, 40}, Color(1, 1, 1, 0.5f)));
    Image shot = device.Screenshot();
    ASSERT_EQ(shot.Width(), 320);
    ASSERT_EQ(shot.Height(), 200);
    EXPECT_EQ(shot.At(5, 5), Green);
    EXPECT_EQ(shot.At(10, 10), Red);
    EXPECT_EQ(shot.At(49, 29), Red);
    EXPECT_EQ(shot.At(50, 29), Green); // the right edge is exclusive
    EXPECT_EQ(shot.At(120, 20), Red);
    EXPECT_EQ(shot.At(180, 20), Blue);
    EXPECT_EQ(shot.At(120, 50), Blue); // mirrored
    EXPECT_EQ(shot.At(180, 50), Red);
    EXPECT_EQ(shot.At(30, 120), Blue); // white texture tinted by the quad colour
    // Half of white over green: red and blue become 0.5 * 255 = 127.5, rounded to 128, while green
    // stays at 255 and the result is opaque.
    EXPECT_EQ(shot.At(80, 120), (Rgba8{128, 255, 128, 255}));
}

TEST_F(Headless, QuadsSharingAnEdgeBlendItOnce) {
    TextureId white = device.CreateTexture(Image(4, 4, White));
    device.BeginFrame(Color::Black());
    Color half(1, 1, 1, 0.5f);
    device.DrawQuad(Quad::FromRect(white, {10, 10, 20, 20}, half));
    device.DrawQuad(Quad::FromRect(white, {30, 10, 20, 20}, half));
    Image shot = device.Screenshot();
    // The first quad covers x from 10 to 29, the second from 30 to 49. A column blended twice
    // would read about 191 and one left out would read 0, so both kinds of seam fail here.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x) ASSERT_EQ(shot.At(x, y).r, 128) << x << "," << y;
}

TEST_F(Headless, TextureOffsetsRepeatTheTexture) {
    TextureId redBlue = device.CreateTexture(RedBlue());
    struct Case {
        float u0, u1;
        // One more than the whole numbers strictly inside the u range, because the quad is split
        // where the texture repeats: 0.5 to 1.5 crosses 1 and gives two, while 1 to 0 crosses
        // none.
        int quads;
        Rgba8 at10, at30, at50, at70; // samples along a 80 px wide quad
    } cases[] = {
        {0, 1, 1, Red, Red, Blue, Blue},       {0.5f, 1.5f, 2, Blue, Blue, Red, Red},
        {0, 2, 2, Red, Blue, Red, Blue},       {-0.5f, 0.5f, 2, Blue, Blue, Red, Red},
        {2.5f, 3.5f, 2, Blue, Blue, Red, Red}, {1, 0, 1, Blue, Blue, Red, Red}, // mirrored through the UVs
    };
    for (const Case& c : cases) {
        device.BeginFrame(Color::Black());
        Quad q = Quad::FromRect(redBlue, {0, 0, 80, 10});
        q.uvMin.x = c.u0;
        q.uvMax.x = c.u1;
        device.DrawQuad(q);
        Image shot = device.Screenshot();
        EXPECT_EQ(device.Stats().quads, c.quads) << c.u0;
        // The pieces of a split quad share a page, so they still go out in one call.
        EXPECT_EQ(device.Stats().drawCalls, 1) << c.u0;
        // For u from 0.5 to 1.5, pixel 10 lands at about 0.63, in the blue right half; pixel 50
        // lands at about 1.13, which wraps to 0.13 and is red.
        EXPECT_EQ(shot.At(10, 5), c.at10) << c.u0;
        EXPECT_EQ(shot.At(30, 5), c.at30) << c.u0;
        EXPECT_EQ(shot.At(50, 5), c.at50) << c.u0;
        EXPECT_EQ(shot.At(70, 5), c.at70) << c.u0;
        device.Present();
    }
}

TEST_F(Headless, AtlasNeighboursDoNotBleedAndDestroyedTexturesDrawNothing) {
    TextureId red = device.CreateTexture(Image(3, 3, Red));
    TextureId blue = device.CreateTexture(Image(3, 3, Blue));
    device.BeginFrame(Color::Black());
    device.DrawQuad(Quad::FromRect(red, {0, 0, 90, 90}));
    Image shot = device.Screenshot();
    // Each texel covers 30 pixels, so the samples reach 87, deep in the outermost texels, where
    // colour from a neighbour on the page would show.
    for (int y = 0; y < 90; y += 3)
        for (int x = 0; x < 90; x += 3) ASSERT_EQ(shot.At(x, y), Red);
    device.Present();

    device.DestroyTexture(red);
    EXPECT_FALSE(device.IsTexture(red));
    EXPECT_EQ(device.TextureSize(red), (SizeInt{0, 0}));
    TextureId reused = device.CreateTexture(Image(3, 3, Green));
    EXPECT_NE(reused, red); // a stale id never reaches the new texture
    device.BeginFrame(Color::Black());
    device.DrawQuad(Quad::FromRect(red, {0, 0, 10, 10}));
    EXPECT_EQ(device.Screenshot().At(5, 5), (Rgba8{0, 0, 0, 255}));
    // A quad with a destroyed id is dropped before it is counted.
    EXPECT_EQ(device.Stats().quads, 0);
    EXPECT_TRUE(device.IsTexture(blue));
    // Nothing is checked afterwards: destroying no texture, or an id that did not come from
    // CreateTexture, just has to return normally.
    device.DestroyTexture(NoTexture);
    device.DestroyTexture(0xdeadbeef);
}

TEST_F(Headless, OwnTexturesGiveTheirPageBackAfterTheFrame) {
    // Later counts are compared with this one, so the test does not depend on how many pages a new
    // device starts with.
    int before = device.PageCount();
    TextureId big = device.CreateTexture(Image(50, 50, Red), false);
    EXPECT_EQ(device.PageCount(), before + 1);
    device.BeginFrame(Color::Black());
    device.DrawQuad(Quad::FromRect(big, {0, 0, 50, 50}));
    device.DestroyTexture(big);
    // Still drawn: the frame's batch was made before the texture went.
    EXPECT_EQ(device.Screenshot().At(10, 10), Red);
    // The page count is compared after Present because the open frame's batch still draws from the
    // page until then.
    device.Present();
    EXPECT_EQ(device.PageCount(), before);
}

TEST_F(Headless, WindowEventsAreCollectedUntilTaken) {
    EXPECT_FALSE(device.TakeWindowEvents().Any());
    device.Resize(640, 480);
    EXPECT_EQ(device.DrawableSize(), (SizeInt{640, 480}));
    EXPECT_EQ(device.Screenshot().Width(), 640);
    WindowEvents lost;
    lost.focusLost = true;
    lost.minimized = true;
    // These add to the resize still waiting, so one take returns all three. Focus and minimized
    // state change at once, without waiting for the events to be taken.
    device.SimulateWindowEvents(lost);
    EXPECT_FALSE(device.HasFocus());
    EXPECT_TRUE(device.IsMinimized());
    WindowEvents taken = device.TakeWindowEvents();
    EXPECT_TRUE(taken.resized);
    EXPECT_TRUE(taken.focusLost);
    EXPECT_TRUE(taken.minimized);
    EXPECT_FALSE(taken.quit);
    // Taking the events also clears them.
    EXPECT_FALSE(device.TakeWindowEvents().Any());

    WindowEvents back;
    back.restored = true;
    back.focusGained = true;
    back.quit = true;
    device.SimulateWindowEvents(back);
    EXPECT_TRUE(device.HasFocus());
    EXPECT_FALSE(device.IsMinimized());
    EXPECT_TRUE(device.QuitRequested());
    device.Resize(640, 480); // the same size is no event
    // This take also returns the restore, focus and quit events from above, so the check looks at
    // resized alone and not at Any.
    EXPECT_FALSE(device.TakeWindowEvents().resized);
    EXPECT_FLOAT_EQ(device.PixelScale(), 1);
}
