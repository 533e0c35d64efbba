/*
 * Keeps the current values of virtual axes and buttons by name. Apply feeds queued changes in,
 * BeginFrame wipes the one-frame edges, and the readers only look entries up, so a read cannot
 * create a name.
 */
#include "platform/input/VirtualInputRegistry.h"

#include "platform/core/Log.h"

namespace platform {

bool VirtualInputRegistry::RegisterAxis(std::string_view name) {
    // A taken name keeps its current value, because try_emplace leaves an existing entry
    // untouched.
    if (!axes.try_emplace(std::string(name), 0.0f).second) {
        Log::Warning("Virtual axis \"" + std::string(name) + "\" is already registered");
        return false;
    }
    return true;
}

void VirtualInputRegistry::UnregisterAxis(std::string_view name) {
    if (auto it = axes.find(name); it != axes.end()) axes.erase(it);
}

bool VirtualInputRegistry::HasAxis(std::string_view name) const {
    return axes.find(name) != axes.end();
}

bool VirtualInputRegistry::RegisterButton(std::string_view name) {
    if (!buttons.try_emplace(std::string(name)).second) {
        Log::Warning("Virtual button \"" + std::string(name) + "\" is already registered");
        return false;
    }
    return true;
}

void VirtualInputRegistry::UnregisterButton(std::string_view name) {
    if (auto it = buttons.find(name); it != buttons.end()) buttons.erase(it);
}

bool VirtualInputRegistry::HasButton(std::string_view name) const {
    return buttons.find(name) != buttons.end();
}

void VirtualInputRegistry::Apply(const VirtualInputChange& change) {
    if (change.kind == VirtualInputChange::Kind::Axis) {
        if (auto it = axes.find(change.name); it != axes.end()) it->second = change.value;
        return;
    }
    auto it = buttons.find(change.name);
    // A change can arrive after its control has unregistered the name; adding an entry here would
    // bring the name back.
    if (it == buttons.end()) return;
    ButtonState& button = it->second;
    bool press = change.kind == VirtualInputChange::Kind::ButtonDown;
    // Repeating the current state sets no edge: two ButtonDown changes in a row give one press.
    if (press == button.held) return;
    button.held = press;
    // Both edges can light up in one frame: a tap shorter than a frame still reads as a press.
    (press ? button.down : button.up) = true;
}

void VirtualInputRegistry::BeginFrame() {
    // Leaves held alone, so a button kept down still reads as held in later frames. This has to
    // run before the new frame's changes are applied, or it would wipe their edges.
    for (auto& [name, button] : buttons) button.down = button.up = false;
}

void VirtualInputRegistry::ResetValues() {
    for (auto& [name, value] : axes) value = 0;
    for (auto& [name, button] : buttons) button = {};
}

float VirtualInputRegistry::Axis(std::string_view name) const {
    auto it = axes.find(name);
    return it != axes.end() ? it->second : 0.0f;
}

bool VirtualInputRegistry::Button(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.held;
}

bool VirtualInputRegistry::ButtonDown(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.down;
}

bool VirtualInputRegistry::ButtonUp(std::string_view name) const {
    auto it = buttons.find(name);
    return it != buttons.end() && it->second.up;
}

} // namespace platform
