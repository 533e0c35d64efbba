// Every test program plays with the game's own bindings, as the game does once it has started: tests
// that press keys or pad buttons build no application that would install them.
#include "game/GameControls.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    platform::InputBindings::Install(game::ControlsTable());
    return true;
}();
} // namespace
