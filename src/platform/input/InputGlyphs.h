#pragma once

#include "platform/input/InputBindings.h"
#include "platform/input/InputCodes.h"

#include <string>
#include <string_view>

namespace platform::InputGlyphs {

// How a key or a controller button is printed for the player: "J", "Space", "Esc", "←"; "A", "LB", "RT",
// "Start", "R-stick ←". Empty for None.
std::string_view Of(Key key);
std::string_view Of(ControllerButton button);

// The bound keys, or the bound controller buttons, joined with " / "; the axis's two directions are
// joined with " ": "A D / ← →", "Left stick / D-pad".
std::string KeysOf(const ButtonBinding& binding);
std::string PadOf(const ButtonBinding& binding);
std::string KeysOf(const AxisBinding& binding);
std::string PadOf(const AxisBinding& binding);

// The installed table as aligned text, one action a line: label, keys, controller buttons.
std::string ControlsText();

} // namespace platform::InputGlyphs
