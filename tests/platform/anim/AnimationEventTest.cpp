#include "AnimTestSupport.h"

#include <functional>

namespace platform::animtest {
namespace {

// Reload once (events at its start and near its end), then loop idle with a step event in each half.
const char* const Reloader = R"({
  "parameters": [{"name": "go", "type": "trigger"}],
  "clips": [
    {"name": "reload", "length": 1, "events": [
      {"time": 0, "function": "ReloadStart"}, {"time": 0.9, "function": "ReloadGun"}]},
    {"name": "idle", "length": 0.5, "loop": true, "events": [
      {"time": 0, "function": "LoopStart"}, {"time": 0.25, "function": "Step"},
      {"time": 0.5, "function": "LoopEnd"}]},
    {"name": "other", "length": 1}
  ],
  "states": [{"name": "reload", "clip": "reload"}, {"name": "idle", "clip": "idle"},
             {"name": "other", "clip": "other"}],
  "transitions": [{"from": "reload", "to": "idle", "exitTime": 1}]
})";

const std::vector<std::string> AllHooks = {"ReloadStart", "ReloadGun", "LoopStart", "Step", "LoopEnd"};

class AnimationEventTest : public AnimatorTest {
protected:
    HookRecorder* MakeReloader() {
        MakeAnimated(Reloader);
        return object->AddComponent<HookRecorder>(AllHooks);
    }
};

TEST_F(AnimationEventTest, EventCallsItsHookWhenClipTimePassesIt) {
    auto* hooks = MakeReloader();
    auto* second = object->AddComponent<HookRecorder>(std::vector<std::string>{"ReloadGun"});
    Frames(1);
    EXPECT_EQ(hooks->Hooks(), (std::vector<std::string>{"ReloadStart"})); // at time 0, when the state starts
    Frames(52);                                                           // 53 frames: 0.883 s
    EXPECT_EQ(hooks->Count("ReloadGun"), 0);
    Frames(2); // 0.917 s
    ASSERT_EQ(hooks->Count("ReloadGun"), 1);
    EXPECT_EQ(hooks->calls.back().state, "reload");
    EXPECT_NEAR(hooks->calls.back().normalizedTime, 0.9f, 1.0f / 60.0f);
    EXPECT_EQ(second->Count("ReloadGun"), 1); // every component that has the hook
}

// However the time is cut into steps, the same events fire the same number of times and in order:
// reload's two, then idle from 1.0 s to 2.3 s: start, step, end+start at the wrap, step, end+start, step.
TEST_F(AnimationEventTest, StepSizeDoesNotChangeWhichEventsFire) {
    const std::vector<std::string> expected = {"ReloadStart", "ReloadGun", "LoopStart", "Step",
                                               "LoopEnd",     "LoopStart", "Step",      "LoopEnd",
                                               "LoopStart",   "Step"};
    struct Stepping {
        const char* label;
        std::function<void(AnimationEventTest&, Animator&)> run;
    };
    const Stepping steppings[] = {
        {"frames of 1/60 s", [](AnimationEventTest& t, Animator&) { t.Frames(138); }},
        {"frames of 0.1 s", [](AnimationEventTest& t, Animator&) { t.Frames(23, 0.1f); }},
        {"one step of 2.3 s", [](AnimationEventTest&, Animator& a) { a.Evaluate(2.3f); }},
        {"one huge frame step",
         [](AnimationEventTest& t, Animator&) {
             Time::maximumDeltaTime = 10;
             t.Frames(1, 2.3f);
             Time::maximumDeltaTime = 0.1f;
         }},
    };
    for (const auto& stepping : steppings) {
        SCOPED_TRACE(stepping.label);
        auto* hooks = MakeReloader();
        stepping.run(*this, *animator);
        EXPECT_EQ(hooks->Hooks(), expected);
        EXPECT_TRUE(animator->IsInState("idle"));
        GameObject::Destroy(object);
        Frames(1);
    }
}

TEST_F(AnimationEventTest, EventWithoutAHookWarnsOnceAndPlayGoesOn) {
    const char* json = R"({
      "clips": [{"name": "idle", "length": 0.2, "loop": true,
                 "events": [{"time": 0.1, "function": "NobodyHome"}, {"time": 0.15, "function": "Step"}]}],
      "states": [{"name": "idle", "clip": "idle"}]
    })";
    LogCapture capture;
    MakeAnimated(json);
    auto* hooks = object->AddComponent<HookRecorder>(std::vector<std::string>{"Step"});
    Frames(60);
    EXPECT_EQ(hooks->Count("Step"), 5);
    EXPECT_EQ(capture.Count("animation event 'NobodyHome' of clip 'idle' calls no hook on 'Actor'"), 1);
}

// A hook may change the animator under its feet: the rest of that step's events belong to a state that is
// no longer playing and must not fire.
TEST_F(AnimationEventTest, HookThatSwitchesStateOrObjectEndsTheStep) {
    struct Case {
        const char* label;
        std::function<void(Animator&)> onReloadStart;
        const char* stateAfter;
    };
    const Case cases[] = {
        {"Play", [](Animator& a) { a.Play("other"); }, "other"},
        {"SetActive(false)", [](Animator& a) { a.gameObject()->SetActive(false); }, "reload"},
        {"swap controller", [](Animator& a) { a.SetController(Parse(R"({"states": [{"name": "still"}]})")); },
         "still"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto* hooks = MakeReloader();
        hooks->RegisterHook("ReloadStart", [this, &c] { c.onReloadStart(*animator); });
        animator->Evaluate(2.2f);
        EXPECT_EQ(hooks->Count("ReloadGun"), 0);
        EXPECT_EQ(hooks->Count("LoopStart"), 0);
        EXPECT_EQ(animator->CurrentStateName(), c.stateAfter);
        GameObject::Destroy(object);
        Frames(1);
    }
}

} // namespace
} // namespace platform::animtest
