#pragma once

#include "platform/core/Vector.h"
#include "platform/input/InputCodes.h"

#include <array>

namespace game {

// The bot's hands: a game controller of its own that it plugs in and works like a player would. What
// it asks for in one frame reaches the game at the next frame's input, as a real pad's would, and a
// recording of the run replays it.
class BotPad {
public:
    enum class Button { Shoot, Melee, Grenade, Rocket, NextGun, Count };

    // Left stick, each axis -1..1 (right and up positive).
    void SetStick(platform::Vector2 value);
    void Hold(Button button, bool held);
    // Held for this frame only: released again at the next Send.
    void Tap(Button button);
    // Queues the changes since the last Send.
    void Send();
    // Stick centred and every button up, sent at once.
    void ReleaseAll();

    bool IsHeld(Button button) const { return sent[Index(button)]; }

    static constexpr int controllerId = 1000; // far from the ids the window layer hands out

private:
    static std::size_t Index(Button button) { return static_cast<std::size_t>(button); }
    static platform::ControllerButton Binding(Button button);
    // The raw stick value that reads as `value` once the dead zone is taken off.
    static float RawStick(float value);

    bool connected = false;
    platform::Vector2 stick;
    platform::Vector2 sentStick;
    std::array<bool, static_cast<std::size_t>(Button::Count)> wanted{};
    std::array<bool, static_cast<std::size_t>(Button::Count)> tapped{};
    std::array<bool, static_cast<std::size_t>(Button::Count)> sent{};
};

} // namespace game
