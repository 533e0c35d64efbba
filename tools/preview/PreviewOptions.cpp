/*
 * Declares the options to CLI11, which writes parsed values straight into the result, so options
 * not given keep their defaults.
 */
#include "PreviewOptions.h"

#include <CLI/CLI.hpp>
#include <map>

namespace preview {

ParsedPreviewCommandLine ParsePreviewCommandLine(int argc, char** argv) {
    ParsedPreviewCommandLine parsed;
    PreviewOptions& o = parsed.options;
    if (argc > 0) o.executablePath = argv[0];

    CLI::App app{"Shows every sprite, rig animation and sound of the game's resources.", "lastevac-preview"};
    // These keys must match the IsMember list below: the check rejects other names during parsing,
    // so the `at` lookup finds its page.
    const std::map<std::string, PageKind> pages{
        {"sprites", PageKind::Sprites}, {"rigs", PageKind::Rigs}, {"sounds", PageKind::Sounds}};
    std::string page = "sprites";
    app.add_option("--page", page, "page to start on")
        ->check(CLI::IsMember({"sprites", "rigs", "sounds"}))
        ->type_name("sprites|rigs|sounds");
    app.add_option("--screenshot", o.screenshotFile, "render the frames, write the page as a PNG, then quit");
    app.add_option("--frames", o.frames, "number of frames to run, then quit (60 with --screenshot)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--headless", o.headless, "draw into memory instead of a window (no sound)");
    app.add_flag("--fullscreen", o.fullscreen, "open in full screen");

    try {
        app.parse(argc, argv);
        o.page = pages.at(page);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help too. exit() prints the help or error text and returns the
        // process code, and having one set tells main to stop.
        parsed.exitCode = app.exit(e);
    }
    return parsed;
}

} // namespace preview
