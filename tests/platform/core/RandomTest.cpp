/*
 * Checks that random draws stay within their range and reach its ends, and that a seed replays the
 * gameplay sequence.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(RandomTest, RangesAndRepeatability) {
    Random::InitState(7);
    std::set<int> seen;
    float lo = 1, hi = 0;
    // With a fixed seed the result is the same on each run; 20000 even draws put about 20 values
    // below 0.001.
    for (int i = 0; i < 20000; ++i) {
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3); // the upper bound of whole numbers is excluded
        seen.insert(n);
        float f = Random::Range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
        lo = std::min(lo, Random::value());
        hi = std::max(hi, Random::value());
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // Equal bounds return that bound, although the upper one is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);

    Random::InitState(42);
    float a = Random::Range(0.0f, 1.0f);
    CosmeticRandom::Range(0.0f, 1.0f); // cosmetic draws do not disturb the gameplay stream
    float b = Random::Range(0.0f, 1.0f);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
}
