/*
 * Drives an Animator through controllers written as JSON and checks which state it ends up in and
 * how far that state has played. The usual round is to build the object, set parameters, let time
 * pass with Frames or Evaluate, and then query. Setting a parameter does not move the machine by
 * itself; transitions are taken when time is stepped, whereas Play switches at once. Expected
 * values come from frames of 1/60 s set against the clip lengths in the JSON, so changing a length
 * or a threshold there means recomputing the numbers in the tests.
 */
#include "AnimTestSupport.h"

#include <functional>

namespace platform::animtest {
namespace {

// Only "idle" is scaled by animSpeed, whose default of 1 leaves it at normal speed. The "weapon"
// default of 1 keeps idle from going to "knife" until a test sets 3. "knife" has no clip, and
// "shoot" and "hurt" leave only by exit time unless an Any State rule takes them away.
const char* const Shooter = R"({
  "parameters": [
    {"name": "shoot", "type": "trigger"},
    {"name": "hurt", "type": "trigger"},
    {"name": "isDead", "type": "bool"},
    {"name": "speed", "type": "float"},
    {"name": "weapon", "type": "int", "default": 1},
    {"name": "animSpeed", "type": "float", "default": 1}
  ],
  "clips": [
    {"name": "idle", "length": 1, "loop": true},
    {"name": "walk", "length": 0.8, "loop": true},
    {"name": "shoot", "length": 0.25},
    {"name": "hurt", "length": 0.5},
    {"name": "death", "length": 1}
  ],
  "states": [
    {"name": "idle", "clip": "idle", "speedParameter": "animSpeed"},
    {"name": "walk", "clip": "walk"},
    {"name": "shoot", "clip": "shoot"},
    {"name": "hurt", "clip": "hurt"},
    {"name": "death", "clip": "death"},
    {"name": "knife"}
  ],
  "defaultState": "idle",
  "transitions": [
    {"from": "Any State", "to": "death", "conditions": [{"parameter": "isDead", "is": true}],
     "canTransitionToSelf": false},
    {"from": "Any State", "to": "hurt", "conditions": [{"parameter": "hurt"}]},
    {"from": "death", "to": "idle", "conditions": [{"parameter": "isDead", "is": false}]},
    {"from": "idle", "to": "walk", "conditions": [{"parameter": "speed", "greater": 0.1}]},
    {"from": "walk", "to": "idle", "conditions": [{"parameter": "speed", "less": 0.1}]},
    {"from": "idle", "to": "shoot", "conditions": [{"parameter": "shoot"}]},
    {"from": ["shoot", "hurt"], "to": "idle", "exitTime": 1},
    {"from": "idle", "to": "knife", "conditions": [{"parameter": "weapon", "equals": 3}]},
    {"from": "knife", "to": "idle", "conditions": [{"parameter": "weapon", "notEquals": 3}]}
  ]
})";

using ShooterTest = AnimatorTest;

TEST_F(ShooterTest, TriggerIsConsumedByOneTransitionAndWaitsWhileNothingUsesIt) {
    MakeAnimated(Shooter);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("idle"));

    // Two pulls before the animator steps are one trigger: one shot, then back to idle for good.
    animator->SetTrigger("shoot");
    animator->SetTrigger("shoot");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("shoot"));
    Frames(20); // 0.33 s > the 0.25 s clip
    // The shot lasts 15 frames and this is frame 21. Had the two pulls been counted separately, a
    // second shot would still be running here.
    EXPECT_TRUE(animator->IsInState("idle"));
    Frames(30);
    EXPECT_TRUE(animator->IsInState("idle"));

    // Walking uses no "shoot": the trigger waits and fires once idle comes back.
    animator->SetFloat("speed", 1);
    Frames(1);
    ASSERT_TRUE(animator->IsInState("walk"));
    animator->SetTrigger("shoot");
    Frames(10);
    EXPECT_TRUE(animator->IsInState("walk"));
    animator->SetFloat("speed", 0);
    // One frame is enough for two transitions: walk to idle because of the speed, then idle to
    // shoot because of the waiting trigger.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("shoot"));
    // Lets the 0.25 s shot run out, so that the next part starts from idle.
    Frames(20);

    // ResetTrigger takes back a trigger that nothing consumed yet.
    animator->SetFloat("speed", 1);
    Frames(1);
    animator->SetTrigger("shoot");
    animator->ResetTrigger("shoot");
    animator->SetFloat("speed", 0);
    // Five frames are fewer than a shot needs, so a trigger that had survived the reset would
    // still show as "shoot".
    Frames(5);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(ShooterTest, ConditionsOfEachParameterKind) {
    struct Case {
        const char* label;
        std::function<void(Animator&)> set;
        const char* state;
    };
    // Each threshold or comparison gets a value on either side where it matters: 0.05 and 0.2
    // around the 0.1 limit, 2 and 3 for the weapon that must equal 3.
    const Case cases[] = {
        {"float below threshold", [](Animator& a) { a.SetFloat("speed", 0.05f); }, "idle"},
        {"float above threshold", [](Animator& a) { a.SetFloat("speed", 0.2f); }, "walk"},
        {"int not equal", [](Animator& a) { a.SetInteger("weapon", 2); }, "idle"},
        {"int equal", [](Animator& a) { a.SetInteger("weapon", 3); }, "knife"},
        {"bool true", [](Animator& a) { a.SetBool("isDead", true); }, "death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MakeAnimated(Shooter);
        Frames(1);
        c.set(*animator);
        Frames(2);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        // Parameters belong to the animator, so a new object for each case keeps one case's values
        // out of the next.
        GameObject::Destroy(object);
        Frames(1);
    }

    // Getters read back what was set; a bool condition turning false leads back out.
    MakeAnimated(Shooter);
    animator->SetBool("isDead", true);
    animator->SetInteger("weapon", 7);
    // Neither 7 nor 0.05 meets a condition that leaves idle, so isDead alone decides the state,
    // both on the way into death and after the return to idle.
    animator->SetFloat("speed", 0.05f);
    EXPECT_TRUE(animator->GetBool("isDead"));
    EXPECT_EQ(animator->GetInteger("weapon"), 7);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.05f);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("death"));
    animator->SetBool("isDead", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(ShooterTest, AnyStateTransitionsLeaveEveryStateAndRestartOnlyWhenAllowed) {
    MakeAnimated(Shooter);
    Frames(1);
    for (const char* from : {"walk", "knife", "shoot"}) {
        SCOPED_TRACE(from);
        animator->Play(from);
        Frames(1);
        animator->SetTrigger("hurt");
        Frames(1);
        EXPECT_TRUE(animator->IsInState("hurt"));
    }
    // "hurt" may restart itself: a second hit starts the clip over.
    Frames(12);
    // Thirteen frames of the 0.5 s clip give about 0.43, well clear of the value expected after
    // the restart.
    EXPECT_GT(animator->GetCurrentStateNormalizedTime(), 0.3f);
    animator->SetTrigger("hurt");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("hurt"));
    // One frame into a restarted clip is 0.033. Without the restart the value would have gone on
    // rising to about 0.47.
    EXPECT_LT(animator->GetCurrentStateNormalizedTime(), 0.05f);

    // "death" may not: a bool that stays true must not hold the clip at its first frame.
    animator->SetBool("isDead", true);
    Frames(30);
    EXPECT_TRUE(animator->IsInState("death"));
    // Thirty frames are half of the 1 s clip. The tolerance of 0.02 leaves room for one frame more
    // or less, while a restart on every frame would keep the value near 0.017.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.5f, 0.02f);
}

TEST_F(ShooterTest, ExitTimeEndsTheStateAndCarriesTheRestOfTheStep) {
    MakeAnimated(Shooter);
    Frames(1);
    animator->SetTrigger("shoot");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("shoot"));
    Frames(13); // 14 frames in shoot: 0.233 s of 0.25
    EXPECT_TRUE(animator->IsInState("shoot"));
    // Two frames and not one, because the fifteenth lands right on 0.25 s, where rounding would
    // decide the result.
    Frames(2);
    EXPECT_TRUE(animator->IsInState("idle"));

    // One long step: 0.25 s in shoot, the remaining 0.15 s already played in idle.
    animator->Play("shoot");
    animator->Evaluate(0.4f);
    EXPECT_TRUE(animator->IsInState("idle"));
    // The idle clip is 1 s long, so its normalized time equals the seconds left over from the
    // step: 0.4 - 0.25.
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.15f, 1e-4f);
}

TEST_F(ShooterTest, SpeedTimeScaleAndSpeedParameterScaleStateTime) {
    struct Case {
        float speed;
        float timeScale;
        float animSpeed;
        float normalizedAfterHalfSecond;
    };
    // The expected value is 0.5 s times all three factors, as idle lasts 1 s: speed 2 gives 2 x
    // 0.5 = 1.0. That full turn is not wrapped back to 0, so normalized time counts on past the
    // end of a looping clip.
    const Case cases[] = {
        {1, 1, 1, 0.5f}, {2, 1, 1, 1.0f}, {1, 1, 0.5f, 0.25f}, {0, 1, 1, 0}, {1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "speed " << c.speed << " timeScale " << c.timeScale << " animSpeed " << c.animSpeed);
        MakeAnimated(Shooter);
        Frames(1);
        // The first frame has already moved the clip, so the test measures the difference from
        // here.
        float start = animator->GetCurrentStateNormalizedTime();
        animator->speed = c.speed;
        animator->SetFloat("animSpeed", c.animSpeed);
        // The time scale is global, unlike the animator's own speed, so it has to be 1 again
        // before the next case runs its frames.
        Time::timeScale = c.timeScale;
        bool frozen = c.speed == 0 || c.timeScale == 0;
        // In the running cases this trigger would leave idle and spoil the measurement, so only
        // the frozen ones set it.
        if (frozen) animator->SetTrigger("shoot");
        Frames(30);
        EXPECT_NEAR(animator->GetCurrentStateNormalizedTime() - start, c.normalizedAfterHalfSecond, 1e-3f);
        if (frozen) {
            // Frozen means no transition either: the trigger is still waiting when time runs again.
            EXPECT_TRUE(animator->IsInState("idle"));
            Time::timeScale = 1;
            animator->speed = 1;
            Frames(1);
            EXPECT_TRUE(animator->IsInState("shoot"));
        }
        Time::timeScale = 1;
        GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(ShooterTest, PlayQueriesAndReactivation) {
    MakeAnimated(Shooter);
    EXPECT_TRUE(animator->IsInState("idle")); // the default state, before the first step
    EXPECT_FLOAT_EQ(animator->GetClipLength("walk"), 0.8f);
    EXPECT_FLOAT_EQ(animator->GetClipLength("run"), 0);

    // The second argument is a normalized start point, and both it and the state can be read back
    // before any step.
    animator->Play("walk", 0.5f);
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.5f);
    {
        LogCapture capture;
        // Each faulty call is made twice, so that the counts of 1 below prove that the warning is
        // not repeated.
        animator->Play("fly");
        animator->Play("fly");
        animator->SetFloat("altitude", 3);
        animator->SetFloat("altitude", 3);
        animator->SetBool("speed", true);
        // An unknown state name leaves the current state playing.
        EXPECT_TRUE(animator->IsInState("walk"));
        EXPECT_EQ(capture.Count("controller 'test.json' has no state 'fly' (played on 'Actor')"), 1);
        EXPECT_EQ(capture.Count("controller 'test.json' has no parameter 'altitude' (used on 'Actor')"), 1);
        EXPECT_TRUE(capture.Contains(
            LogLevel::Warning,
            "parameter 'speed' of controller 'test.json' is a float, not a bool (used on 'Actor')"));
    }

    // A pooled character switched off and on starts afresh: default state, default parameters.
    animator->SetInteger("weapon", 3);
    animator->SetBool("isDead", true);
    Frames(2);
    ASSERT_TRUE(animator->IsInState("death"));
    object->SetActive(false);
    object->SetActive(true);
    // No frame runs between the reactivation and these checks, so the reset comes from switching
    // the object off and on, not from a transition. The weapon returns to the JSON default of 1,
    // not to 0.
    EXPECT_TRUE(animator->IsInState("idle"));
    EXPECT_FALSE(animator->GetBool("isDead"));
    EXPECT_EQ(animator->GetInteger("weapon"), 1);

    animator->keepStateOnDisable = true;
    animator->SetBool("isDead", true);
    Frames(2);
    object->SetActive(false);
    object->SetActive(true);
    // Again no frame has run, so death was kept and not entered anew through isDead.
    EXPECT_TRUE(animator->IsInState("death"));
}

TEST_F(AnimatorTest, AnyStateTransitionsWinThenTheSourcesOwnInFileOrder) {
    // No default state is given, so play starts in "a", the first one listed. Two rules leave "a"
    // when "go" is set, and the one that lists "a" among several sources comes first in the file.
    MakeAnimated(R"({
      "parameters": [{"name": "go", "type": "bool"}, {"name": "panic", "type": "bool"}],
      "states": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}],
      "transitions": [
        {"from": "b", "to": "a", "conditions": [{"parameter": "go", "is": true}]},
        {"from": ["a", "b"], "to": "c", "conditions": [{"parameter": "go", "is": true}]},
        {"from": "a", "to": "b", "conditions": [{"parameter": "go", "is": true}]},
        {"from": "Any State", "to": "d", "conditions": [{"parameter": "panic", "is": true}],
         "canTransitionToSelf": false},
        {"from": "c", "to": "d", "exitTime": 0.5}
      ]})");
    Frames(1);
    animator->SetBool("go", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("c")); // listed before a -> b
    // With the frame that entered it, "c" has now played 28 frames, 0.467 s. Three more make 0.517
    // s and pass the exit time of 0.5.
    Frames(27);
    EXPECT_TRUE(animator->IsInState("c"));
    Frames(3);
    EXPECT_TRUE(animator->IsInState("d")); // its own exit time, half of a clipless second
    animator->Play("b");
    animator->SetBool("panic", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("d")); // Any State before b's own, though listed after them
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsANoOp) {
    object = GameObject::Create("Bare");
    animator = object->AddComponent<Animator>();
    LogCapture capture;
    animator->SetTrigger("shoot");
    animator->ResetTrigger("shoot");
    animator->SetBool("isDead", true);
    animator->SetFloat("speed", 1);
    animator->SetInteger("weapon", 2);
    animator->Play("idle");
    Frames(3);
    animator->Evaluate(1);
    // Values set without a controller are dropped, not stored: the getters return false and 0
    // despite the calls above.
    EXPECT_FALSE(animator->GetBool("isDead"));
    EXPECT_EQ(animator->GetFloat("speed"), 0);
    EXPECT_EQ(animator->GetInteger("weapon"), 0);
    EXPECT_EQ(animator->GetClipLength("idle"), 0);
    EXPECT_EQ(animator->GetCurrentStateNormalizedTime(), 0);
    EXPECT_EQ(animator->CurrentStateName(), "");
    // The current name is empty here, yet asking for the empty name must not count as a match.
    EXPECT_FALSE(animator->IsInState(""));
    // This has to be checked before the failed load below, which logs an error into the same
    // capture.
    EXPECT_TRUE(capture.Entries().empty());

    // A controller that cannot be loaded leaves the animator bare, with the reason in the log.
    AnimationLibrary::SetRoot(LASTEVAC_TEST_FIXTURES "/anim");
    animator->SetController("Missing");
    EXPECT_FALSE(animator->HasController());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "animation file '" LASTEVAC_TEST_FIXTURES
                                                  "/anim/Missing.json' cannot be read"));
}

} // namespace
} // namespace platform::animtest
