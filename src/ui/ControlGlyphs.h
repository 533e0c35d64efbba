#pragma once

#include "platform/input/InputCodes.h"

#include <string>
#include <string_view>
#include <vector>

// How the game names its controls to the player, after the bindings in force (rebinding included) and
// the device in use.
namespace ControlGlyphs {

// The device the player last used.
platform::InputDevice InUse();

// The keys (Keyboard) or controller buttons (Controller) of a bound button or axis: "J / Space",
// "A / RT", "A D / ← →". Touch gives the keys. Empty for a name that is not bound.
std::string Of(std::string_view name, platform::InputDevice device);

// `text` with every "{Name}" replaced by Of(Name, device): "Hold {Shoot} to fire" → "Hold J / Space to
// fire". An unknown name stays as written.
std::string Expand(std::string_view text, platform::InputDevice device);

// One row per action of the binding table: what the player reads, its keys, its controller buttons.
struct Row {
    std::string label;
    std::string keys;
    std::string pad;
};
std::vector<Row> Rows();

} // namespace ControlGlyphs
