/*
 * Checks the easing curves by properties they share instead of by tables of values. The first test
 * walks through the whole list for end points, clamping and name lookup; the second compares the
 * in, out and in-out curves of each family with one another, then pins two known values.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneOrBackAtZero) {
    // A curve missing from the list would be skipped by the loop, so the count is checked first.
    ASSERT_EQ(static_cast<int>(Easing::All().size()), EaseCount);
    for (Ease ease : Easing::All()) {
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        float end = Easing::ReturnsToStart(ease) ? 0.0f : 1.0f;
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1), end);
        // Outside 0..1 a tween is clamped to its ends.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), end);
        EXPECT_EQ(Easing::FromName(Easing::Name(ease)), ease);
    }
    EXPECT_TRUE(Easing::ReturnsToStart(Ease::Punch));
    EXPECT_TRUE(Easing::ReturnsToStart(Ease::Shake));
    // An unknown name gives an empty optional, not a fallback curve.
    EXPECT_FALSE(Easing::FromName("outQuad").has_value());
}

// The out curve is the in curve turned about the centre, and in-out passes the middle at half way;
// a swapped or mistyped formula breaks one of these.
TEST(EasingTest, InOutAndInOutCurvesOfEachFamilyAgree) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(std::string(Easing::Name(f.in)));
        // For quad at t = 0.25, in(0.75) is 0.5625, so out must be 0.4375.
        for (float t : {0.1f, 0.25f, 0.6f, 0.9f})
            EXPECT_NEAR(Easing::Evaluate(f.out, t), 1 - Easing::Evaluate(f.in, 1 - t), 1e-4f) << t;
        EXPECT_NEAR(Easing::Evaluate(f.inOut, 0.5f), 0.5f, 1e-4f);
        // The mirror check also holds with in and out swapped; only these two comparisons tell
        // them apart.
        EXPECT_LT(Easing::Evaluate(f.in, 0.25f), 0.25f);
        EXPECT_GT(Easing::Evaluate(f.out, 0.25f), 0.25f);
    }
    // A cubic would give 0.125 here.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.3f), 0.3f);
}

} // namespace
} // namespace platform
