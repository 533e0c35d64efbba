/*
 * Packs random sizes into one page and compares each new spot with all earlier ones, then fills a
 * small page exactly and expects Insert to return an empty optional for whatever no longer fits.
 */
#include "platform/render/device/AtlasPacker.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace platform;

TEST(AtlasPacker, PlacedRectanglesStayOnThePageAndNeverOverlap) {
    AtlasPacker packer(512, 512);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(4, 90);
    struct Placed {
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int area = 0;
    for (int i = 0; i < 400; ++i) {
        int w = side(random), h = side(random);
        auto spot = packer.Insert(w, h);
        // A refusal is no failure: sides average 47, so the page has room for roughly 119 of the
        // 400 rectangles.
        if (!spot) continue;
        ASSERT_GE(spot->x, 0);
        ASSERT_GE(spot->y, 0);
        ASSERT_LE(spot->x + w, 512);
        ASSERT_LE(spot->y + h, 512);
        for (const Placed& p : placed) {
            // Touching counts as apart: a rectangle at 0 with width 32 ends at 32, where the next
            // may start.
            bool apart =
                spot->x >= p.x + p.w || p.x >= spot->x + w || spot->y >= p.y + p.h || p.y >= spot->y + h;
            ASSERT_TRUE(apart) << i;
        }
        placed.push_back({spot->x, spot->y, w, h});
        area += w * h;
    }
    // A skyline packer wastes little with mixed sizes.
    EXPECT_GT(area, 512 * 512 * 6 / 10);
}

TEST(AtlasPacker, ExactFitsFillThePageAndThenItIsFull) {
    AtlasPacker packer(64, 64);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(packer.Insert(32, 32).has_value()) << i;
    EXPECT_FALSE(packer.Insert(1, 1).has_value());
    // New packers, so the refusal comes from the size itself: one pixel too wide, or no width.
    EXPECT_FALSE(AtlasPacker(64, 64).Insert(65, 1).has_value());
    EXPECT_FALSE(AtlasPacker(64, 64).Insert(0, 5).has_value());
}
