#include "game/GameControls.h"

namespace game {
namespace {

using enum platform::Key;
using CB = platform::ControllerButton;
using platform::AxisBinding;
using platform::ButtonBinding;
using platform::ControllerAxis;

constexpr AxisBinding Axes[] = {
    {"Horizontal",
     "Walk left / right",
     {A, Left},
     {D, Right},
     ControllerAxis::LeftX,
     CB::DpadLeft,
     CB::DpadRight},
    {"Vertical", "Walk down / up", {S, Down}, {W, Up}, ControllerAxis::LeftY, CB::DpadDown, CB::DpadUp},
};

// Every action of a level; the on-screen buttons do the same. The pad's face buttons and shoulders carry
// the fight, the right stick the effect zones. A zone's key offers the zones; pressed again, it strikes
// the one nearest the player.
constexpr ButtonBinding Buttons[] = {
    {"Shoot", "Shoot", {J, Space}, {CB::A, CB::RightTrigger}},
    {"Melee", "Melee", {K, None}, {CB::X, CB::None}},
    {"Grenade", "Throw a grenade", {G, None}, {CB::LeftShoulder, CB::None}},
    {"Rocket", "Call a rocket strike", {H, None}, {CB::RightShoulder, CB::None}},
    {"NextGun", "Swap guns", {Q, Tab}, {CB::Y, CB::None}},
    {"BoostDouble", "Double volley boost", {Digit1, None}, {CB::B, CB::None}},
    {"BoostPoison", "Poison rounds boost", {Digit2, None}, {CB::LeftTrigger, CB::None}},
    {"BoostFreeze", "Freeze rounds boost", {Digit3, None}, {CB::Back, CB::None}},
    {"ZoneLightning", "Lightning zone", {Z, None}, {CB::RightStickLeft, CB::None}},
    {"ZoneFrozen", "Frost zone", {X, None}, {CB::RightStickUp, CB::None}},
    {"ZonePoison", "Poison zone", {C, None}, {CB::RightStickRight, CB::None}},
    {"GameSpeed", "Game speed x1 / x2", {F, None}, {CB::RightStick, CB::None}},
    {"Pause", "Pause", {Escape, P}, {CB::Start, CB::None}},
};

} // namespace

platform::InputTable ControlsTable() {
    return {Axes, Buttons};
}

} // namespace game
