/*
 * Declares the game's command-line options in one constant table and turns the parsed values into
 * a GameOptions. The two halves meet only through the option names, so a name changed in the table
 * must change in ReadGameOptions too.
 */
#include "game/GameOptions.h"

#include <limits>

namespace game {
namespace {

using enum platform::OptionKind;
// The top of the range for --bot-coins, chosen so that the value still fits the cast to int below.
constexpr long long IntMax = std::numeric_limits<int>::max();

constexpr platform::CommandLineOption Table[] = {
    {"--scene", "NAME", "start at the named scene instead of the logo scene", Text},
    {"--level", "N", "start level N as if chosen on the map", Integer, 1, 999},
    {"--bot", "", "let the built-in bot play"},
    {"--idle", "", "start the level, then touch nothing (the run ends with the outcome)"},
    {"--all-levels", "", "with --bot: play every level in turn until the frames run out"},
    {"--bot-coins", "C", "with --bot: coins to spend in the shop before the level (a save that earned them)",
     Integer, 0, IntMax, "--bot"},
};

} // namespace

std::span<const platform::CommandLineOption> OptionTable() {
    return Table;
}

GameOptions ReadGameOptions(const platform::OptionValues& values) {
    GameOptions o;
    o.scene = values.Text("--scene").value_or("");
    // Left empty when the option is absent, which lets the caller tell no level from a chosen one.
    if (auto level = values.Integer("--level")) o.level = static_cast<int>(*level);
    o.bot = values.Has("--bot");
    o.idle = values.Has("--idle");
    o.allLevels = values.Has("--all-levels");
    if (auto coins = values.Integer("--bot-coins")) o.botCoins = static_cast<int>(*coins);
    return o;
}

} // namespace game
