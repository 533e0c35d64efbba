#include "platform/core/Mathf.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace platform::Mathf {
namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// The ground enemies' speed smoothing: it approaches the target from either side, never passes it, and
// when a step would carry it past, it stops on the target with no motion left.
TEST(SmoothDamp, ApproachesWithoutPassingAndStopsOnTheTarget) {
    for (float target : {5.0f, -5.0f}) {
        float value = 0, velocity = 0;
        float previousGap = std::fabs(target);
        for (int step = 0; step < 200; ++step) {
            value = SmoothDamp(value, target, velocity, 0.1f, kNoLimit, 1.0f / 60.0f);
            const float gap = std::fabs(target - value);
            ASSERT_LE(gap, previousGap) << "step " << step;
            ASSERT_GE(value * target, 0.0f) << "left towards the wrong side at step " << step;
            ASSERT_LE(std::fabs(value), std::fabs(target)) << "passed the target at step " << step;
            previousGap = gap;
        }
        EXPECT_NEAR(value, target, 1e-4f);
    }
    // A value already rushing towards the target lands on it instead of overshooting.
    float velocity = 1000;
    EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 0.1f, kNoLimit, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheChangeOfAStep) {
    float limited = 0, free = 0, limitedVelocity = 0, freeVelocity = 0;
    for (int step = 0; step < 10; ++step) {
        limited = SmoothDamp(limited, 100.0f, limitedVelocity, 0.5f, 2.0f, 0.1f);
        free = SmoothDamp(free, 100.0f, freeVelocity, 0.5f, kNoLimit, 0.1f);
    }
    EXPECT_LT(limited, 2.0f * 0.1f * 10 + 1e-3f); // at most maxSpeed × time
    EXPECT_GT(free, 10 * limited);
}

} // namespace
} // namespace platform::Mathf
