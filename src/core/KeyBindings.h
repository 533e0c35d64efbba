#pragma once

#include "platform/input/InputCodes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The keys the player chose in the settings, over the game's defaults, kept in the preferences store
// under "Keys" + the slot's id ("KeysShoot" = "L", "KeysHorizontal+" = "D Right"). Controller buttons
// keep their places.
namespace KeyBindings {

// One thing a key can be bound to: a button of the binding table, or one direction of an axis
// ("Horizontal-" walks left, "Horizontal+" right).
struct Slot {
    std::string id;
    std::string label;
};
std::vector<Slot> Slots();

std::array<platform::Key, 2> KeysOf(std::string_view id);

// Keys that stay with the window and the settings: Escape cancels a rebinding, F11 and F12 are the full
// screen and screenshot keys, Alt and Enter make Alt+Enter.
bool Bindable(platform::Key key);

// Makes `key` the one key of the slot and stores it. A slot that had the key takes this slot's old first
// key instead, so no action is left without one. False for a key that is not bindable or an unknown slot.
bool Bind(std::string_view id, platform::Key key);

// Back to the game's keys; the stored choices are removed.
void ResetToDefaults();

// Applies the stored choices (at start). A stored value that does not name keys is left out with a warning.
void LoadStored();

} // namespace KeyBindings
