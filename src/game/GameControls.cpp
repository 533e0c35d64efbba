#include "game/GameControls.h"

namespace game {
namespace {

using enum platform::Key;
using CB = platform::ControllerButton;
using platform::AxisBinding;
using platform::ButtonBinding;
using platform::ControllerAxis;

constexpr AxisBinding Axes[] = {
    {"Horizontal", {A, Left}, {D, Right}, ControllerAxis::LeftX, CB::DpadLeft, CB::DpadRight},
    {"Vertical", {S, Down}, {W, Up}, ControllerAxis::LeftY, CB::DpadDown, CB::DpadUp},
};

constexpr ButtonBinding Buttons[] = {
    {"Shoot", {J, Space}, {CB::A, CB::RightTrigger}},
    {"Melee", {K, None}, {CB::X, CB::None}},
    {"Grenade", {G, None}, {CB::LeftShoulder, CB::None}},
    {"Rocket", {H, None}, {CB::RightShoulder, CB::None}},
    {"NextGun", {Q, Tab}, {CB::Y, CB::None}},
    {"Pause", {Escape, None}, {CB::Start, CB::None}},
};

} // namespace

platform::InputTable ControlsTable() {
    return {Axes, Buttons};
}

} // namespace game
