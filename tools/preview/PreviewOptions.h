#pragma once

#include <optional>
#include <string>

namespace preview {

enum class PageKind { Sprites, Rigs, Sounds };

// What the preview's command line asked for.
struct PreviewOptions {
    PageKind page = PageKind::Sprites;
    bool headless = false;
    bool fullscreen = false;
    std::optional<int> frames;
    std::string screenshotFile;
    std::string executablePath;
};

struct ParsedPreviewCommandLine {
    PreviewOptions options;
    std::optional<int> exitCode; // set on --help or a bad option: exit with it
};

ParsedPreviewCommandLine ParsePreviewCommandLine(int argc, char** argv);

} // namespace preview
