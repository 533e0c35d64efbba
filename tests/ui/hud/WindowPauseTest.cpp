// A running level pauses when its real window is minimised or hidden, whether or not the window system
// also reports a focus change.
#include "LevelScene.h"
#include "platform/render/SdlRenderDevice.h"

#include <SDL.h>

using namespace hudtest;

namespace {

class WindowPauseTest : public LevelScene, public ::testing::WithParamInterface<Uint8> {
protected:
    void SetUp() override {
        withWindow = true;
        LevelScene::SetUp();
        ASSERT_TRUE(services->HasWindow()) << "the test runs under a virtual X server";
    }
    void WindowEvent(Uint8 what) {
        auto* window = dynamic_cast<SdlRenderDevice*>(&services->Device());
        ASSERT_NE(window, nullptr);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window->Window());
        e.window.event = what;
        SDL_PushEvent(&e);
        ASSERT_TRUE(services->PumpWindow());
        Frames(1);
    }
};

TEST_P(WindowPauseTest, AMinimisedOrHiddenWindowPausesTheRunningLevel) {
    OpenLevel(3);
    WindowEvent(GetParam());
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(Shown("/Canvas/PauseUI"));
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(GameManager::Instance()->State, GameState::Pause) << "the player resumes, not the window";
}

INSTANTIATE_TEST_SUITE_P(Window, WindowPauseTest,
                         ::testing::Values(static_cast<Uint8>(SDL_WINDOWEVENT_MINIMIZED),
                                           static_cast<Uint8>(SDL_WINDOWEVENT_HIDDEN)),
                         [](const ::testing::TestParamInfo<Uint8>& info) {
                             return info.param == SDL_WINDOWEVENT_MINIMIZED ? "Minimised" : "Hidden";
                         });

} // namespace
