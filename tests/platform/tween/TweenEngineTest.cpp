/*
 * Drives a TweenEngine by hand with chosen time steps and watches what its callbacks receive.
 * Start returns an id and calls nothing itself; Update then advances the tweens, passing each new
 * value to the step callback and calling the completion callback after the last one. The tests
 * cover how that sequence ends: by running out, by Cancel, from inside a callback, or because the
 * owner is gone.
 */
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(TweenEngineTest, ValueRisesToTheEndAndCompletesAfterTheLastStep) {
    TweenEngine engine;
    std::vector<std::string> events;
    std::vector<float> values;
    int id = engine.Start(
        0.0f, 1.0f, 1.0f, Ease::OutQuad,
        [&](float v) {
            values.push_back(v);
            events.push_back("step");
        },
        [&] { events.push_back("done"); });
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(engine.IsRunning(id));

    // Twelve frames make 1.5 seconds for a tween of one second, so the last four must do nothing.
    // 0.125 is exact in binary, so the eighth step lands on 1.0 without rounding.
    for (int frame = 0; frame < 12; ++frame) engine.Update(0.125f, 0.125f);

    ASSERT_EQ(values.size(), 8u) << "no steps after the end";
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    EXPECT_EQ(values.back(), 1.0f);
    ASSERT_EQ(events.back(), "done");
    EXPECT_EQ(std::count(events.begin(), events.end(), "done"), 1);
    EXPECT_FALSE(engine.IsRunning(id));
}

TEST(TweenEngineTest, CancelStopsStepsAndCompletionAndIdZeroTouchesNothing) {
    TweenEngine engine;
    int steps = 0;
    bool done = false;
    int first = engine.Start(
        0.0f, 1.0f, 1.0f, Ease::Linear, [&](float) { ++steps; }, [&] { done = true; });
    // Has no step callback, which the engine must accept, and runs out by itself during the loop
    // below.
    int second = engine.Start(Vector2{}, Vector2{1, 1}, 0.5f, Ease::Linear, {});
    EXPECT_GT(second, first);

    EXPECT_FALSE(engine.Cancel(0));
    EXPECT_TRUE(engine.IsRunning(first));
    EXPECT_EQ(engine.RunningCount(), 2);

    engine.Update(0.1f, 0.1f);
    EXPECT_TRUE(engine.Cancel(first));
    EXPECT_FALSE(engine.Cancel(first));
    for (int i = 0; i < 20; ++i) engine.Update(0.1f, 0.1f);
    // The single step comes from the Update before the cancel.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(done);
    EXPECT_EQ(engine.RunningCount(), 0);
}

TEST(TweenEngineTest, CallbacksStartAndCancelTweensDuringUpdate) {
    TweenEngine engine;
    bool victimStepped = false, victimDone = false, followUpDone = false, selfDone = false;
    int followUp = 0;
    int self = 0;
    int victim = 0;
    // Started first, so its step cancels the victim before the victim's turn in the same Update.
    // The callbacks capture the ids by reference, because victim and self are assigned only after
    // this call.
    engine.Start(
        0.0f, 1.0f, 0.2f, Ease::Linear, [&](float) { engine.Cancel(victim); },
        [&] { followUp = engine.Start(0.0f, 1.0f, 0.0f, Ease::Linear, {}, [&] { followUpDone = true; }); });
    victim = engine.Start(
        0.0f, 1.0f, 1.0f, Ease::Linear, [&](float) { victimStepped = true; }, [&] { victimDone = true; });
    // Cancels itself from its own step, so the tween goes away while its callback is still
    // running, and its completion must not follow.
    self = engine.Start(
        0.0f, 1.0f, 0.2f, Ease::Linear, [&](float) { engine.Cancel(self); }, [&] { selfDone = true; });

    engine.Update(0.1f, 0.1f);
    engine.Update(0.1f, 0.1f); // the first tween completes and starts the follow-up
    EXPECT_TRUE(engine.IsRunning(followUp));
    EXPECT_FALSE(followUpDone) << "a tween started during Update waits for the next one";
    engine.Update(0.1f, 0.1f);

    EXPECT_FALSE(victimStepped);
    EXPECT_FALSE(victimDone);
    EXPECT_FALSE(selfDone);
    EXPECT_TRUE(followUpDone);
    EXPECT_EQ(engine.RunningCount(), 0);
}

TEST(TweenEngineTest, ZeroDurationLandsOnItsEndAtTheNextUpdate) {
    TweenEngine engine;
    Color seen = Color::Black();
    bool done = false;
    engine.Start(
        Color::Black(), Color::Red(), 0.0f, Ease::InBack, [&](Color c) { seen = c; }, [&] { done = true; });
    EXPECT_EQ(seen, Color::Black());
    EXPECT_FALSE(done);
    // No time passes, yet a duration of 0 counts as finished: the value is the exact end colour,
    // whatever the curve does in between.
    engine.Update(0.0f, 0.0f);
    EXPECT_EQ(seen, Color::Red());
    EXPECT_TRUE(done);
}

TEST(TweenEngineTest, PunchSwingsTowardsTheTargetAndEndsExactlyAtTheStart) {
    TweenEngine engine;
    const Vector3 start{1.1f, 0.7f, 1};
    Vector3 scale = start;
    float furthest = 0;
    engine.Start(start, Vector3{1.6f, 1.2f, 1}, 0.4f, Ease::Punch, [&](Vector3 v) {
        scale = v;
        furthest = std::max(furthest, v.x - start.x);
    });
    // Thirty frames make half a second, longer than the 0.4 of the tween, so the punch is over.
    // The target lies 0.5 away in x, so the swing must cover more than 80 percent of that.
    for (int i = 0; i < 30; ++i) engine.Update(1 / 60.0f, 1 / 60.0f);
    EXPECT_GT(furthest, 0.4f);
    EXPECT_EQ(scale, start);
}

TEST(TweenEngineTest, PausedGameTimeHoldsScaledTweensAndDeadOwnersStopSilently) {
    TweenEngine engine;
    float scaled = 0, unscaled = 0, orphan = 0;
    bool ownerAlive = true, orphanDone = false;
    engine.Start(0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) { scaled = v; });
    engine.Start(0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) { unscaled = v; }, {}, {.unscaledTime = true});
    engine.Start(
        0.0f, 1.0f, 1.0f, Ease::Linear, [&](float v) { orphan = v; }, [&] { orphanDone = true; },
        {.ownerAlive = [&] { return ownerAlive; }});

    // Update takes game time first and real time second; only the tween with unscaledTime follows
    // the second.
    engine.Update(0.0f, 0.5f); // time scale 0
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);

    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(orphan, 0.5f);
    // The next Update would take the orphan to 1.0. With its owner gone it keeps 0.5, skips its
    // completion and no longer counts as running.
    ownerAlive = false;
    engine.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(orphan, 0.5f);
    EXPECT_FALSE(orphanDone);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(engine.RunningCount(), 0);
}

} // namespace
} // namespace platform
