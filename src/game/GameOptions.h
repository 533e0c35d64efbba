#pragma once

#include "platform/app/CommandLine.h"

#include <optional>
#include <span>
#include <string>

namespace game {

// The game's own command-line options (after the engine's in --help).
std::span<const platform::CommandLineOption> OptionTable();

// What they asked for.
struct GameOptions {
    std::string scene;
    std::optional<int> level;
    bool bot = false;
    bool idle = false;           // start the level, then leave the controls alone
    bool allLevels = false;      // with --bot: every level in turn until the frames run out
    std::optional<int> botCoins; // with --bot: coins the bot spends in the shop before the level
};
GameOptions ReadGameOptions(const platform::OptionValues& values);

} // namespace game
