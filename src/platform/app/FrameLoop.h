#pragma once

#include "platform/app/LaunchOptions.h"

#include <chrono>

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

private:
    using Clock = std::chrono::steady_clock;
    Engine& engine;
    EngineServices& services;
    const LaunchOptions& options;
    bool fixedStep;
    long long frames;
    long long index = 0;
    Clock::time_point last;
};

} // namespace platform
