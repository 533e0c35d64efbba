/*
 * Keeps the table that ties named axes and buttons to keys, pad buttons and sticks, and reads
 * device state through it. Install fills one table in static storage, along with a second copy
 * that rebinding leaves alone. The lookups hand out pointers and spans into that shared table, and
 * the two read functions take a row plus a DeviceState and keep nothing between calls.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::InputBindings {
namespace {

using enum Key;
using CB = ControllerButton;

struct Installed {
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;
    std::vector<ButtonBinding> defaults;
    std::vector<AxisBinding> defaultAxes;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

float Direction(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

bool AnyKey(const std::array<Key, 2>& keys, const DeviceState& devices) {
    return std::any_of(keys.begin(), keys.end(), [&](Key k) { return k != None && devices.KeyHeld(k); });
}

bool PadHeld(ControllerButton button, const DeviceState& devices) {
    return button != CB::None && devices.ControllerButtonHeld(button);
}

// Rescaled past the dead zone so the stick still reaches full speed and starts smoothly from zero.
float StickValue(float raw) {
    // With a dead zone of 0.2, a raw 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The sign goes back on last
    // because the scaling works on the magnitude.
    float magnitude = std::fabs(raw);
    if (magnitude <= StickDeadZone) return 0;
    return std::copysign(std::min(1.0f, (magnitude - StickDeadZone) / (1 - StickDeadZone)), raw);
}

} // namespace

void Install(InputTable table) {
    // Assigning can reallocate or shrink the vectors, so pointers and spans obtained before an
    // Install must not be used after it.
    Current().axes.assign(table.axes.begin(), table.axes.end());
    Current().buttons.assign(table.buttons.begin(), table.buttons.end());
    Current().defaults = Current().buttons;
    Current().defaultAxes = Current().axes;
}

std::span<const AxisBinding> DefaultAxes() {
    return Current().defaultAxes;
}

const AxisBinding* FindAxis(std::string_view name) {
    for (const AxisBinding& axis : Current().axes)
        if (axis.name == name) return &axis;
    return nullptr;
}

bool SetAxisKeys(std::string_view name, bool positive, std::array<Key, 2> keys) {
    // The row is edited in place: a pointer from FindAxis stays valid and sees the new keys, while
    // defaultAxes keeps the old ones.
    for (AxisBinding& axis : Current().axes) {
        if (axis.name != name) continue;
        (positive ? axis.positiveKeys : axis.negativeKeys) = keys;
        return true;
    }
    return false;
}

std::span<const ButtonBinding> DefaultButtons() {
    return Current().defaults;
}

const ButtonBinding* FindButton(std::string_view name) {
    for (const ButtonBinding& button : Current().buttons)
        if (button.name == name) return &button;
    return nullptr;
}

bool SetKeys(std::string_view name, std::array<Key, 2> keys) {
    for (ButtonBinding& button : Current().buttons) {
        if (button.name != name) continue;
        button.keys = keys;
        return true;
    }
    return false;
}

std::span<const AxisBinding> Axes() {
    return Current().axes;
}

std::span<const ButtonBinding> Buttons() {
    return Current().buttons;
}

float ReadAxis(const AxisBinding& binding, const DeviceState& devices) {
    float sources[] = {
        Direction(AnyKey(binding.negativeKeys, devices), AnyKey(binding.positiveKeys, devices)),
        Direction(PadHeld(binding.negativePad, devices), PadHeld(binding.positivePad, devices)),
        StickValue(devices.ControllerAxisValue(binding.stick)),
    };
    float value = 0;
    // The comparison is strict, so the earlier source wins a tie: keys at -1 beat a stick at 1.
    // Opposite keys held together cancel to 0, which lets the pad or stick decide.
    for (float v : sources)
        if (std::fabs(v) > std::fabs(value)) value = v;
    return value;
}

// The flags are gathered per source, so pressed and released can both be true in one frame, and
// pressed can be true while another source was already held.
BoundButtonSources ReadButton(const ButtonBinding& binding, const DeviceState& devices) {
    BoundButtonSources sources;
    for (Key key : binding.keys) {
        if (key == None) continue;
        sources.held |= devices.KeyHeld(key);
        sources.pressed |= devices.KeyDown(key);
        sources.released |= devices.KeyUp(key);
    }
    for (ControllerButton button : binding.pad) {
        if (button == CB::None) continue;
        sources.held |= devices.ControllerButtonHeld(button);
        sources.pressed |= devices.ControllerButtonDown(button);
        sources.released |= devices.ControllerButtonUp(button);
    }
    return sources;
}

} // namespace platform::InputBindings
