/*
 * Steps the game one frame at a time and keeps the time each step took. A Step first checks the
 * frame limit, then lets the services read the window's events, runs one engine frame and handles
 * the window keys, so input read at the top is there for that same frame. A false result means
 * stop, and comes from the limit, the closed window or a quit request.
 */
#include "platform/app/FrameLoop.h"

#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"

#include <SDL.h>
#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

// At 60 frames a second this is 36,000 samples, or ten minutes; later frames run as usual but no
// longer count in FrameTimes.
constexpr std::size_t MeasuredFrames = 60 * 60 * 10;

std::string ScreenshotName() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The time stamp only resolves seconds, so two shots within one second differ by this number.
    static int counter = 0;
    return (DataFolder::Path() / "screenshots" /
            (std::string("lastevac-") + stamp + "-" + std::to_string(++counter) + ".png"))
        .string();
}

// Keys of the desktop window itself, whatever scene runs.
void HandleWindowKeys(EngineServices& services) {
    bool alt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
    if (Input::GetKeyDown(Key::F11) || (alt && Input::GetKeyDown(Key::Enter))) services.ToggleFullscreen();
    if (Input::GetKeyDown(Key::F12)) services.SaveScreenshotAfterFrame(ScreenshotName());
}

} // namespace

// The three references are kept, so the engine, services and options must outlive the loop. A
// frame count of -1 means no limit.
FrameLoop::FrameLoop(Engine& engine, EngineServices& services, const LaunchOptions& options)
    : engine(engine), services(services), options(options),
      // Headless runs and screenshots step fixed 1/60 s frames, so they repeat exactly.
      fixedStep(options.headless || !options.screenshotFile.empty() || !services.HasWindow()),
      frames(options.frames ? *options.frames : -1), last(Clock::now()) {
    // A screenshot run without a frame count would have no last frame to save, so it gets 60.
    if (!options.screenshotFile.empty() && frames < 0) frames = 60;
    stepMilliseconds.reserve(MeasuredFrames);
}

std::string FrameLoop::FrameTimes() const {
    std::vector<float> sorted = stepMilliseconds;
    std::sort(sorted.begin(), sorted.end());
    // Takes the sample at the floored rank: with 150 frames, 0.99 gives 148.5 and so sorted[148],
    // the second slowest. The clamp keeps a share of 1 inside the list.
    auto at = [&](double share) {
        if (sorted.empty()) return 0.0f;
        return sorted[std::min(sorted.size() - 1,
                               static_cast<std::size_t>(share * static_cast<double>(sorted.size())))];
    };
    nlohmann::json times;
    times["frames"] = sorted.size();
    times["medianMs"] = at(0.5);
    times["slowest1PercentMs"] = at(0.99);
    times["maxMs"] = sorted.empty() ? 0.0f : sorted.back();
    return times.dump();
}

bool FrameLoop::Step() {
    if (frames >= 0 && index >= frames) return false;
    const auto begin = Clock::now();
    if (!services.PumpWindow()) return false;
    // index still counts from zero here: with 60 frames the request is made at 59, before the
    // engine draws that last frame.
    if (!options.screenshotFile.empty() && index == frames - 1)
        services.SaveScreenshotAfterFrame(options.screenshotFile);
    ++index;
    const float fixedFrame = 1.0f / 60.0f;
    float dt = fixedFrame;
    if (!fixedStep) {
        auto now = Clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    engine.Frame(dt);
    // The moment a player first sees the game; the start-up benchmark reads it from the log.
    if (index == 1 && services.HasWindow()) Log::Info("window: first frame on screen");
    if (stepMilliseconds.size() < MeasuredFrames)
        stepMilliseconds.push_back(std::chrono::duration<float, std::milli>(Clock::now() - begin).count());
    if (services.HasWindow()) HandleWindowKeys(services);
    if (Application::QuitRequested()) return false;
#ifndef __EMSCRIPTEN__
    // The browser paces its frames itself.
    if (!fixedStep && Application::targetFrameRate > 0) {
        // Vsync usually paces the loop; this keeps a window without it from spinning a core.
        auto budget = std::chrono::duration<float>(1.0f / static_cast<float>(Application::targetFrameRate));
        // last was set just before the engine's frame. At a target of 60 the budget is about 16.7
        // ms, so 10 ms spent leaves a delay of 6 ms after truncation.
        auto spent = Clock::now() - last;
        if (spent < budget)
            SDL_Delay(static_cast<Uint32>(std::chrono::duration<float, std::milli>(budget - spent).count()));
    }
#endif
    return true;
}

} // namespace platform
