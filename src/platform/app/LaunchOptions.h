#pragma once

#include "platform/app/CommandLine.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// What the command line asked of the engine, and the game's own options by name.
struct LaunchOptions {
    bool headless = false;
    bool fullscreen = false;
    bool dev = false;
    bool report = false;
    // False for the game's own headless runs: nothing there ever shows a picture, so no sprite is
    // baked and no page keeps pixels (sizes, packing and draw calls stay the same).
    bool pixels = true;
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    std::optional<SizeInt> window; // the window's size (a headless run's screen), when asked for
    std::string replayFile;
    std::string recordFile;
    std::string screenshotFile;
    std::string dataDir;
    std::string executablePath;
    OptionValues game; // the rows of the game's table that were given (GameEntry::options)
};

// The engine's own options: how to run (window, headless, frames), what to record, where to keep data.
std::span<const CommandLineOption> EngineOptions();

// The engine's fields taken from parsed values; `game` keeps every value, for the game to read its own.
LaunchOptions ToLaunchOptions(const OptionValues& values);

} // namespace platform
