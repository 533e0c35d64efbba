/*
 * Turns argv into a ParsedCommandLine. Each option is bound to a field of the result, so parsing
 * writes straight into it, and an option left out keeps the default of its field. Help, version
 * and bad input do not end the process here: their text is printed and the code to exit with is
 * handed back in exitCode.
 */
#include "platform/app/LaunchOptions.h"

#include <CLI/CLI.hpp>

namespace platform {

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
    ParsedCommandLine parsed;
    LaunchOptions& o = parsed.options;
    // With argc 0 argv[0] is a null pointer, which a std::string must not be assigned from.
    if (argc > 0) o.executablePath = argv[0];

    CLI::App app{"Last Evac: fight through the waves and reach the helicopter.", "lastevac"};
    app.set_version_flag("--version", std::string("lastevac ") + LASTEVAC_VERSION);
    app.add_option("--scene", o.scene, "start at the named scene instead of the logo scene");
    app.add_option("--level", o.level, "start level N as if chosen on the map")->check(CLI::Range(1, 999));
    app.add_flag("--headless", o.headless, "simulate without window or sound at fixed 1/60 s frames");
    app.add_option("--frames", o.frames, "number of frames to run, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", o.seed, "seed of the gameplay random numbers");
    CLI::Option* botFlag = app.add_flag("--bot", o.bot, "let the built-in bot play");
    app.add_flag("--idle", o.idle, "start the level, then touch nothing (the run ends with the outcome)");
    app.add_flag("--all-levels", o.allLevels,
                 "with --bot: play every level in turn until the frames run out");
    // Without --bot this option is a parse error, as is a negative amount.
    app.add_option("--bot-coins", o.botCoins,
                   "with --bot: coins to spend in the shop before the level (a save that earned them)")
        ->check(CLI::NonNegativeNumber)
        ->needs(botFlag);
    app.add_option("--replay", o.replayFile, "replay the input recorded in FILE")->check(CLI::ExistingFile);
    app.add_option("--record", o.recordFile, "record the input of this play into FILE");
    app.add_flag("--report", o.report, "print one JSON object with the outcome on stdout at the end");
    app.add_option("--screenshot", o.screenshotFile, "render the frames in a window, then write a PNG");
    app.add_option("--data-dir", o.dataDir, "keep progress in DIR");
    app.add_flag("--dev", o.dev, "development keys, test panels and the frame-time overlay");
    app.add_flag("--fullscreen", o.fullscreen, "play in full screen");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version as ParseError too, with code 0. So a set exitCode
        // means "quit", even when its value is 0; test whether it is present, not whether it is
        // nonzero.
        parsed.exitCode = app.exit(e);
    }
    return parsed;
}

} // namespace platform
