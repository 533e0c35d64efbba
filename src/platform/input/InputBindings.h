#pragma once

#include "platform/input/DeviceState.h"
#include "platform/input/InputCodes.h"

#include <array>
#include <span>
#include <string_view>

namespace platform {

// A device axis: keys and d-pad give -1, 0 or 1, the stick its own value past the dead zone; the source
// pushed furthest wins, so keyboard and pad never add up beyond full speed.
struct AxisBinding {
    std::string_view name;
    std::string_view label; // what the player reads ("Walk left / right")
    std::array<Key, 2> negativeKeys{};
    std::array<Key, 2> positiveKeys{};
    ControllerAxis stick = ControllerAxis::LeftX;
    ControllerButton negativePad = ControllerButton::None;
    ControllerButton positivePad = ControllerButton::None;
};

// A device button: held while any of its keys or pad buttons is held.
struct ButtonBinding {
    std::string_view name;
    std::string_view label; // what the player reads ("Throw a grenade")
    std::array<Key, 2> keys{};
    std::array<ControllerButton, 2> pad{};
};

// What the bound sources of one button did this frame.
struct BoundButtonSources {
    bool held = false;
    bool pressed = false;  // some source went down this frame
    bool released = false; // some source went up this frame
};

// The game's table of device bindings (GameEntry::input); the rows' texts must outlive the installation.
struct InputTable {
    std::span<const AxisBinding> axes;
    std::span<const ButtonBinding> buttons;
};

namespace InputBindings {

inline constexpr float StickDeadZone = 0.2f;

// Replaces the bindings in force (a copy of the table). Until a table is installed nothing is bound.
void Install(InputTable table);
std::span<const AxisBinding> Axes();
std::span<const ButtonBinding> Buttons();
// The rows as installed, before any rebinding.
std::span<const ButtonBinding> DefaultButtons();
const ButtonBinding* FindButton(std::string_view name);
std::span<const AxisBinding> DefaultAxes();
const AxisBinding* FindAxis(std::string_view name);
// Rebinds the keys of one button (None leaves a slot empty); false when no button has that name.
bool SetKeys(std::string_view name, std::array<Key, 2> keys);
// Rebinds the keys of one direction of an axis (positive: right, up).
bool SetAxisKeys(std::string_view name, bool positive, std::array<Key, 2> keys);

float ReadAxis(const AxisBinding& binding, const DeviceState& devices);
BoundButtonSources ReadButton(const ButtonBinding& binding, const DeviceState& devices);

} // namespace InputBindings
} // namespace platform
