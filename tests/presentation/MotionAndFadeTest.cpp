/*
 * Checks per-frame rotation and the two fade coroutines by running a fixed number of frames and
 * comparing the values reached. A separate Fader component runs the fades, so they do not depend
 * on the object being faded to keep going. Frames are 0.05 s long by default, which makes a 0.5 s
 * fade ten steps.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/MMFade.h"
#include "presentation/RotateAround.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs the fades it is given.
class Fader : public Component {};

class MotionAndFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine.Scenes().RegisterBuilder("Menu", [](Scene&) { return true; });
        ASSERT_TRUE(engine.Scenes().SwitchNow("Menu"));
        fader = GameObject::Create("Fader")->AddComponent<Fader>();
    }
    void Frames(int n, float seconds = 0.05f) {
        for (int i = 0; i < n; ++i) engine.Frame(seconds);
    }
    Engine engine;
    Fader* fader = nullptr;
};

TEST_F(MotionAndFadeTest, RotateAroundTurnsByItsSpeedEachFrameUntilTheLevelStopsIt) {
    struct Case {
        RotateAround::Type type;
        float perFrame;
    };
    for (const Case& c : {Case{RotateAround::Type::Clk, -2}, Case{RotateAround::Type::CClk, 2}}) {
        auto* spinner = GameObject::Create("Saw")->AddComponent<RotateAround>();
        spinner->rotateType = c.type;
        spinner->speed = 2;
        // One frame passes before the angle is read, so the comparison starts from a spinner that
        // is already turning.
        Frames(1);
        const float start = spinner->transform()->localEulerAngles().z;
        // Three frames turn the clockwise saw by 3 * -2 = -6 degrees, although they last 0.2 s
        // each instead of 0.05 s.
        Frames(3, 0.2f); // per frame, whatever the frame's length
        EXPECT_FLOAT_EQ(spinner->transform()->localEulerAngles().z, start + 3 * c.perFrame);

        IListener& listener = *spinner;
        listener.IOnStopMovingOn();
        listener.IPause(); // other events change nothing
        Frames(2);
        // Still three turns in total: the two frames while stopped added nothing. The frame after
        // IOnStopMovingOff makes it four, with no catching up.
        EXPECT_FLOAT_EQ(spinner->transform()->localEulerAngles().z, start + 3 * c.perFrame);
        listener.IOnStopMovingOff();
        Frames(1);
        EXPECT_FLOAT_EQ(spinner->transform()->localEulerAngles().z, start + 4 * c.perFrame);
    }
}

TEST_F(MotionAndFadeTest, CanvasGroupFadeIsSmoothAndEndsExactlyOnTarget) {
    auto* group = GameObject::Create("Overlay")->AddComponent<CanvasGroup>();
    group->alpha = 1;
    Frames(1); // fades start from inside a frame, which counts as their first step
    fader->StartCoroutine(MMFade::FadeCanvasGroup(group, 0.5f, 0.2f));
    EXPECT_FLOAT_EQ(group->alpha, 1); // the first step is the start value
    Frames(5);                        // 0.25 s: smooth step of 0.5 is 0.5
    // Half-way from 1 to 0.2 is 1 - 0.8 * 0.5 = 0.6.
    EXPECT_NEAR(group->alpha, 0.6f, 1e-4f);
    Frames(2);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.6f);
    // That makes 11 frames, 0.55 s, one step past the fade's length, so the alpha must have landed
    // on the target without overshooting.
    Frames(4);
    EXPECT_FLOAT_EQ(group->alpha, 0.2f);

    // A group that goes away mid-fade ends the routine quietly.
    fader->StartCoroutine(MMFade::FadeCanvasGroup(group, 0.5f, 1));
    Frames(1);
    // The routine belongs to the fader, which lives on, so it has to notice for itself that the
    // group is gone. A count of zero shows that no routine is left over.
    GameObject::Destroy(group->gameObject());
    Frames(20);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(MotionAndFadeTest, SpriteFadeRunsTheAlphaOnlyAndEndsOnTheColour) {
    auto* sprite = GameObject::Create("Flash")->AddComponent<SpriteRenderer>();
    sprite->color = {1, 1, 1, 0};
    const Color target{1, 0, 0, 1};
    Frames(1);
    fader->StartCoroutine(MMFade::FadeSpriteRenderer(sprite, 0.5f, target));
    Frames(5);
    // Green is already at the target's 0 while the alpha is only half-way: the colour is taken
    // over at once and not blended.
    EXPECT_EQ(sprite->color.g, 0);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    Frames(6);
    EXPECT_EQ(sprite->color, target);
}

} // namespace
