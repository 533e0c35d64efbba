/*
 * Checks that images survive a round trip through a PNG file, that failed saves and loads end in a
 * logged error and a plain result, that a copy is cut at the target's borders, and that reshaping
 * refills reused memory. Each test builds its own images and shares nothing with the others.
 */
#include "platform/render/Image.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;

TEST(Image, PngKeepsEveryPixelAndItsAlpha) {
    Image image(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            image.At(x, y) = {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 80), 200,
                              static_cast<std::uint8_t>(255 - x * 20)};
    // The process id in the name keeps runs going on at the same time from overwriting each
    // other's file.
    auto path =
        std::filesystem::temp_directory_path() / ("lastevac_image_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(image.SavePng(path.string()));
    Image back = Image::LoadPng(path.string());
    // The file goes before the comparisons, so a mismatch leaves nothing behind.
    std::filesystem::remove(path);
    ASSERT_EQ(back.Width(), 7);
    ASSERT_EQ(back.Height(), 3);
    EXPECT_EQ(back.Pixels(), image.Pixels());
}

// The capture must exist before the three failing calls; each of them is to add one entry, hence
// the count of 3.
TEST(Image, FailuresAreLoggedNotThrown) {
    LogCapture capture;
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent-folder/x.png"));
    EXPECT_FALSE(Image().SavePng("/tmp/empty.png"));
    EXPECT_TRUE(Image::LoadPng("/nonexistent-folder/x.png").Empty());
    EXPECT_EQ(capture.Entries().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot save an empty image to /tmp/empty.png"));
}

TEST(Image, BlitClipsAtTheEdges) {
    Image target(4, 4, {1, 1, 1, 1});
    Image src(3, 3, {9, 9, 9, 9});
    // Source row 0 lands on y = -1 and source column 2 on x = 4, both outside. What remains covers
    // x 2 to 3 and y 0 to 1, so (3, 2) and (1, 0) keep the old colour.
    target.Blit(src, 2, -1);
    EXPECT_EQ(target.At(2, 0).r, 9);
    EXPECT_EQ(target.At(3, 1).r, 9);
    EXPECT_EQ(target.At(3, 2).r, 1);
    EXPECT_EQ(target.At(1, 0).r, 1);
}

// A new image's memory is left as the system zeroes it; every reshape, grown or reused, must still give
// exactly the asked colour everywhere, whatever the image held before.
TEST(Image, ReshapeFillsEveryPixelWhetherTheMemoryIsNewOrReused) {
    const Rgba8 red{255, 0, 0, 255}, clear{};
    Image image(64, 64, red);
    struct Case {
        int width, height;
        Rgba8 fill;
    };
    for (const Case& c : {Case{32, 32, clear}, Case{512, 512, clear}, Case{16, 16, red}, Case{600, 600, red},
                          Case{700, 700, clear}, Case{8, 8, clear}}) {
        image.Reshape(c.width, c.height, c.fill);
        ASSERT_EQ(image.Pixels().size(), static_cast<std::size_t>(c.width) * c.height);
        EXPECT_TRUE(std::all_of(image.Pixels().begin(), image.Pixels().end(),
                                [&](const Rgba8& p) { return p == c.fill; }))
            << c.width << "x" << c.height;
        image.Fill(red); // the next case starts from memory full of colour
    }
    EXPECT_EQ(Image(3, 2).At(2, 1), clear);
}
