#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    bool fullscreen = false;
    bool dev = false;
    bool bot = false;
    bool idle = false;      // start the level, then leave the controls alone
    bool allLevels = false; // with --bot: every level in turn until the frames run out
    bool report = false;
    std::optional<int> botCoins; // with --bot: coins the bot spends in the shop before the level
    std::optional<int> frames;
    std::optional<int> level;
    std::optional<std::uint64_t> seed;
    std::string scene;
    std::string replayFile;
    std::string recordFile;
    std::string screenshotFile;
    std::string dataDir;
    std::string executablePath;
};

// Parses argv; on --help, --version or an error it prints and sets exitCode.
struct ParsedCommandLine {
    LaunchOptions options;
    std::optional<int> exitCode;
};
ParsedCommandLine ParseCommandLine(int argc, char** argv);

} // namespace platform
