/*
 * Holds the table of the engine's command-line options and turns parsed values into LaunchOptions.
 * The names in the table and those asked for in ToLaunchOptions must match letter for letter,
 * since the values are looked up by name.
 */
#include "platform/app/LaunchOptions.h"

#include <limits>

namespace platform {
namespace {

using enum OptionKind;

// The upper bound of --frames is the largest int because ToLaunchOptions narrows the value to int.
constexpr CommandLineOption EngineTable[] = {
    {"--headless", "", "simulate without window or sound at fixed 1/60 s frames"},
    {"--frames", "F", "number of frames to run, then quit", Integer, 0, std::numeric_limits<int>::max()},
    {"--seed", "S", "seed of the gameplay random numbers", Unsigned},
    {"--replay", "FILE", "replay the input recorded in FILE", File},
    {"--record", "FILE", "record the input of this play into FILE", Text},
    {"--report", "", "print one JSON object with the outcome on stdout at the end"},
    {"--screenshot", "FILE", "render the frames in a window, then write a PNG", Text},
    {"--data-dir", "DIR", "keep progress in DIR", Text},
    {"--dev", "", "development keys, test panels and the frame-time overlay"},
    {"--fullscreen", "", "play in full screen"},
    // Smaller windows cannot hold the controls; larger ones are beyond any screen and SDL's textures.
    {"--window", "WxH", "open the window at this size in pixels, e.g. 1280x590 (a headless run's screen too)",
     Size, 200, 8192},
};

} // namespace

// The span points at a table with static lifetime, so callers may keep it.
std::span<const CommandLineOption> EngineOptions() {
    return EngineTable;
}

LaunchOptions ToLaunchOptions(const OptionValues& values) {
    LaunchOptions o;
    o.headless = values.Has("--headless");
    o.pixels = !o.headless;
    o.fullscreen = values.Has("--fullscreen");
    o.dev = values.Has("--dev");
    o.report = values.Has("--report");
    // An absent option stays unset, which FrameLoop reads as no limit, while 0 ends the run before
    // its first frame.
    if (auto frames = values.Integer("--frames")) o.frames = static_cast<int>(*frames);
    o.seed = values.Unsigned("--seed");
    o.window = values.Size("--window");
    // A file option that was not given becomes an empty string, and FrameLoop tests screenshotFile
    // for exactly that.
    o.replayFile = values.Text("--replay").value_or("");
    o.recordFile = values.Text("--record").value_or("");
    o.screenshotFile = values.Text("--screenshot").value_or("");
    o.dataDir = values.Text("--data-dir").value_or("");
    o.game = values;
    return o;
}

} // namespace platform
