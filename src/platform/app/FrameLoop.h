#pragma once

#include "platform/app/LaunchOptions.h"

#include <chrono>
#include <string>
#include <vector>

namespace platform {

class Engine;
class EngineServices;

// The game's frames, one Step at a time: the desktop calls Step until it says stop; a browser calls it
// once per animation frame (the page must not block, so no loop of ours runs there).
class FrameLoop {
public:
    FrameLoop(Engine& engine, EngineServices& services, const LaunchOptions& options);
    // Runs one frame; false once the game is over (quit, window closed, the frames asked for done).
    bool Step();
    // How long the frames took to compute (not the wait for the next one): {"frames", "medianMs",
    // "slowest1PercentMs", "maxMs"}, for the development log and the web page's measurements.
    std::string FrameTimes() const;

private:
    using Clock = std::chrono::steady_clock;
    Engine& engine;
    EngineServices& services;
    const LaunchOptions& options;
    bool fixedStep;
    long long frames;
    long long index = 0;
    Clock::time_point last;
    std::vector<float> stepMilliseconds; // the first minutes of frames; reserved, so no frame allocates
};

} // namespace platform
