#include "game/bot/BotPad.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

using game::BotPad;
namespace Input = platform::Input;

namespace {

// What the game reads in the next frame after the pad's Send.
void NextFrame(BotPad& pad) {
    pad.Send();
    Input::BeginFrame();
}

} // namespace

TEST(BotPadTest, TheStickReadsAsAskedPastTheDeadZone) {
    Input::Reset();
    BotPad pad;
    for (float wanted : {0.25f, -0.6f, 1.0f, 0.0f}) {
        pad.SetStick({wanted, -wanted});
        NextFrame(pad);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), wanted, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), -wanted, 1e-4f);
    }
    Input::Reset();
}

TEST(BotPadTest, TapsArePressesOfTheirOwnAndHoldsStayDown) {
    Input::Reset();
    BotPad pad;
    // Tapped every frame, a button goes down every other frame: each press is a fresh one.
    int presses = 0;
    for (int frame = 0; frame < 6; ++frame) {
        pad.Tap(BotPad::Button::Melee);
        NextFrame(pad);
        presses += Input::GetButtonDown("Melee") ? 1 : 0;
    }
    EXPECT_EQ(presses, 3);

    pad.Hold(BotPad::Button::Shoot, true);
    NextFrame(pad);
    EXPECT_TRUE(Input::GetButtonDown("Shoot"));
    NextFrame(pad);
    EXPECT_TRUE(Input::GetButton("Shoot"));
    EXPECT_FALSE(Input::GetButtonDown("Shoot"));

    pad.ReleaseAll();
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton("Shoot"));
    EXPECT_FALSE(Input::GetButton("Melee"));
    Input::Reset();
}
