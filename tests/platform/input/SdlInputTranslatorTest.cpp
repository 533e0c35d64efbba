/*
 * SdlInputTranslator turns one SDL event into at most one InputEvent, and these tests feed it
 * hand-built events to check the conversion. An empty result means the event gives the game no
 * input. The translator carries the window size from call to call, so the order of the finger and
 * resize checks matters.
 */
#include "platform/input/SdlInputTranslator.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The function shares its name with the key enum. Key::W still finds the enum, because lookup of a
// name before :: ignores functions.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInputTranslatorTest, TranslatesKeysPointersAndPadsIntoGameConventions) {
    SdlInputTranslator translator;
    translator.SetWindowSize(800, 600);

    EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_W)), InputEvent::KeyPressed(Key::W));
    EXPECT_EQ(translator.Translate(Key(SDL_KEYUP, SDL_SCANCODE_0)), InputEvent::KeyReleased(Key::Digit0));
    EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_F12)), InputEvent::KeyPressed(Key::F12));
    EXPECT_EQ(translator.Translate(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1)), std::nullopt) << "auto-repeat";

    // SDL gives touch positions as fractions of the window: 0.5 * 800 = 400 and 0.25 * 600 = 150.
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, 1, 7, 0.5f, 0.25f)),
              InputEvent::FingerPressed(7, {400, 150}));
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1000;
    resize.window.data2 = 500;
    // A resize yields no input but updates the stored size, so the next finger at (0.5, 0.5) lands
    // on (500, 250).
    EXPECT_EQ(translator.Translate(resize), std::nullopt);
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERUP, 1, 7, 0.5f, 0.5f)),
              InputEvent::FingerReleased(7, {500, 250}));
    // SDL can mirror mouse input as touch and touch as mouse. Both copies are dropped, or one
    // press would count twice.
    EXPECT_EQ(translator.Translate(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)), std::nullopt);

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 30;
    click.button.y = 40;
    EXPECT_EQ(translator.Translate(click), InputEvent::MousePressed(MouseButton::Left, {30, 40}));
    click.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_EQ(translator.Translate(click), std::nullopt) << "a touch mirrored as a click";

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 2;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's y axis grows downwards and the game's grows upwards, so the sign flips.
    axis.caxis.value = 32767; // pushed down
    EXPECT_EQ(translator.Translate(axis), InputEvent::ControllerAxisMoved(2, ControllerAxis::LeftY, -1));
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The negative side reaches one step further than the positive. Dividing by 32767 alone would
    // give slightly less than -1, yet exactly -1 is expected.
    axis.caxis.value = -32768;
    EXPECT_EQ(translator.Translate(axis), InputEvent::ControllerAxisMoved(2, ControllerAxis::LeftX, -1));

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 2;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    EXPECT_EQ(translator.Translate(button), InputEvent::ControllerPressed(2, ControllerButton::Start));
}

} // namespace
} // namespace platform
