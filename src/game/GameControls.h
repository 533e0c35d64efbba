#pragma once

#include "platform/input/InputBindings.h"

namespace game {

// The game's actions and their default keys and controller buttons.
platform::InputTable ControlsTable();

} // namespace game
