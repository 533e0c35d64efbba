/*
 * Turns the bot's wishes into controller events on the platform's input queue. SetStick, Hold and
 * Tap only note what is wanted; Send compares that with what it last sent and queues the
 * differences. Repeated calls between two Sends therefore cost no events, and the last stick value
 * or hold wins.
 */
#include "game/bot/BotPad.h"

#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"

#include <cmath>

namespace game {

using platform::ControllerAxis;
using platform::ControllerButton;
using platform::InputEvent;

ControllerButton BotPad::Binding(Button button) {
    switch (button) {
    case Button::Shoot:
        return ControllerButton::A;
    case Button::Melee:
        return ControllerButton::X;
    case Button::Grenade:
        return ControllerButton::LeftShoulder;
    case Button::Rocket:
        return ControllerButton::RightShoulder;
    case Button::NextGun:
        return ControllerButton::Y;
    case Button::Count:
        break;
    }
    return ControllerButton::None;
}

float BotPad::RawStick(float value) {
    value = platform::Mathf::Clamp(value, -1.0f, 1.0f);
    // Zero must stay zero: the formula below would turn even a tiny value into a push just past
    // the dead zone.
    if (std::fabs(value) < 1e-3f) return 0;
    const float dead = platform::InputBindings::StickDeadZone;
    // With a dead zone of 0.2, for example, 0.5 becomes 0.2 + 0.5 * 0.8 = 0.6, and -1 stays -1.
    return std::copysign(dead + std::fabs(value) * (1 - dead), value);
}

void BotPad::SetStick(platform::Vector2 value) {
    stick = value;
}

void BotPad::Hold(Button button, bool held) {
    wanted[Index(button)] = held;
}

void BotPad::Tap(Button button) {
    tapped[Index(button)] = true;
}

void BotPad::Send() {
    if (!connected) {
        platform::Input::QueueEvent(InputEvent::ControllerConnected(controllerId));
        connected = true;
    }
    if (RawStick(stick.x) != RawStick(sentStick.x))
        platform::Input::QueueEvent(
            InputEvent::ControllerAxisMoved(controllerId, ControllerAxis::LeftX, RawStick(stick.x)));
    if (RawStick(stick.y) != RawStick(sentStick.y))
        platform::Input::QueueEvent(
            InputEvent::ControllerAxisMoved(controllerId, ControllerAxis::LeftY, RawStick(stick.y)));
    sentStick = stick;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // A tap needs the button up first, so the game sees a fresh press.
        const bool want = wanted[i] || (tapped[i] && !sent[i]);
        // Cleared whether or not it caused a press, so a button tapped before every Send but not
        // held alternates between down and up.
        tapped[i] = false;
        if (want == sent[i]) continue;
        const ControllerButton pad = Binding(static_cast<Button>(i));
        platform::Input::QueueEvent(want ? InputEvent::ControllerPressed(controllerId, pad)
                                         : InputEvent::ControllerReleased(controllerId, pad));
        sent[i] = want;
    }
}

void BotPad::ReleaseAll() {
    // The sent state is left alone, since Send needs it to see which buttons to release.
    stick = {};
    wanted.fill(false);
    tapped.fill(false);
    Send();
}

} // namespace game
