/*
 * Checks how a controller's moves, rotations, punches and value changes end, cancel one another or
 * run side by side. Each test starts tweens on one object, runs enough frames for them to finish
 * and then reads the counters set by the completion callbacks. Those callbacks hold references to
 * locals, so the tweens have to end within the test.
 */
#include "util/BehaviourController.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

using namespace platform;
using Korvel::Base::BehaviourController;

namespace {

class BehaviourControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Scenes().RegisterBuilder("Empty", [](Scene&) { return true; });
        engine.Scenes().SwitchNow("Empty");
        controller = GameObject::Create("arrow")->AddComponent<BehaviourController>();
        // 0.2 s is 12 frames of 1/60 s, so the 30 frames (0.5 s) run by the tests outlast a tween.
        controller->timePerforme = 0.2f;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }
    // Declared before the tween system, which keeps to this engine and must be destroyed first.
    Engine engine;
    TweenSystem tweens{engine};
    BehaviourController* controller = nullptr;
};

TEST_F(BehaviourControllerTest, SecondMoveUpdateCancelsTheFirst) {
    int first = 0, second = 0;
    controller->MoveUpdate({1, 0, 0}, [&] { ++first; });
    controller->MoveUpdate({0, 2, 0}, [&] { ++second; });
    Frames(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // An x of 0 shows that the cancelled move left nothing behind.
    EXPECT_EQ(controller->transform()->position(), (Vector3{0, 2, 0}));
}

TEST_F(BehaviourControllerTest, PlainMovesRunSideBySide) {
    int done = 0;
    controller->MoveToPosLocal({1, 0, 0}, [&] { ++done; });
    controller->MoveToPosLocal({2, 0, 0}, [&] { ++done; });
    controller->RotationUpdate({0, 0, 90}); // a cancelling call leaves the plain moves running
    Frames(30);
    EXPECT_EQ(done, 2);
}

TEST_F(BehaviourControllerTest, PunchReturnsToStartingScaleAndValuesRise) {
    controller->transform()->SetLocalScale({1.5f, 1.5f, 1});
    bool punched = false;
    controller->ScalePunch({2, 2, 1}, [&] { punched = true; });
    Frames(30);
    EXPECT_TRUE(punched);
    // The scale starts at 1.5 so that a return to a fixed 1 would be noticed.
    EXPECT_EQ(controller->transform()->localScale(), (Vector3{1.5f, 1.5f, 1}));

    std::vector<float> steps;
    bool completed = false;
    controller->UpdateValue(
        0.0f, 1.0f, [&](float v) { steps.push_back(v); },
        [&] {
            completed = true;
            EXPECT_FLOAT_EQ(steps.back(), 1.0f); // the completion comes after the last step
        });
    Frames(30);
    EXPECT_TRUE(completed);
    ASSERT_GT(steps.size(), 5u);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}

// An id of 0 means that the controller has no tween yet; cancelling it must not hit the other
// object's move, which is still running.
TEST_F(BehaviourControllerTest, CancellingBeforeAnyTweenTouchesNoOtherObject) {
    auto* other = GameObject::Create("other");
    bool otherDone = false;
    Tween::Move(other, {3, 0, 0}, 0.1f, Ease::Linear, [&] { otherDone = true; });
    EXPECT_EQ(controller->CurrentTweenId(), 0);
    controller->RotationUpdate({0, 0, 10}); // cancels id 0 first
    Frames(20);
    EXPECT_TRUE(otherDone);
}

} // namespace
