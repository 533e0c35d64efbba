// A running level pauses when its window is minimised or hidden, whether or not the window system also
// reports a focus change (the SDL window's events reach the device as tests/platform/render shows).
#include "LevelScene.h"
#include "platform/render/device/HeadlessRenderDevice.h"

using namespace hudtest;

namespace {

class WindowPauseTest : public LevelScene {
protected:
    void WindowEvent(bool minimised) {
        auto* device = dynamic_cast<HeadlessRenderDevice*>(&services->Device());
        ASSERT_NE(device, nullptr);
        WindowEvents events;
        (minimised ? events.minimized : events.restored) = true;
        device->SimulateWindowEvents(events);
        ASSERT_TRUE(services->PumpWindow());
        Frames(1);
    }
};

TEST_F(WindowPauseTest, AMinimisedOrHiddenWindowPausesTheRunningLevelUntilThePlayerResumes) {
    OpenLevel(3);
    WindowEvent(true);
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(Shown("/Canvas/PauseUI"));
    EXPECT_TRUE(services->Audio().IsAllPaused());
    WindowEvent(false);
    EXPECT_FALSE(services->Audio().IsAllPaused());
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause) << "the player resumes, not the window";
}

// The pad that plays the level going away (a flat battery, a pulled cable) pauses it; a second pad that
// nobody plays with can come and go.
TEST_F(WindowPauseTest, UnpluggingThePadInUsePausesTheLevelAndAnIdlePadDoesNot) {
    OpenLevel(3);
    for (int pad : {1, 2}) Input::QueueEvent(InputEvent::ControllerConnected(pad));
    Input::QueueEvent(InputEvent::ControllerAxisMoved(1, ControllerAxis::LeftX, 0.8f));
    Frames(2);
    Input::QueueEvent(InputEvent::ControllerDisconnected(2));
    Frames(2);
    EXPECT_EQ(GameManager::Instance()->State, GameState::Playing) << "the idle pad";
    Input::QueueEvent(InputEvent::ControllerDisconnected(1));
    Frames(2);
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause) << "the pad in use";
    EXPECT_TRUE(Shown("/Canvas/PauseUI"));
}

} // namespace
