#pragma once

#include <string>

namespace game {

// The manual page lastevac.6 (roff): options from the engine's and the game's option tables, keys and
// controller buttons from the binding table in force, then the data folder, the environment and the exit
// codes.
std::string ManualPage();

} // namespace game
