/*
 * Runs the preview from command line to exit code: parse the options, load the resources, start
 * the engine, open the controller in an empty scene, then run frames until a limit, a quit or a
 * closed window. The frame loop serves both a live window and a screenshot run, which differ in
 * their time step and default length.
 */
#include "PreviewController.h"
#include "PreviewOptions.h"
#include "platform/app/Application.h"
#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace platform;

platform::LaunchOptions ToLaunchOptions(const preview::PreviewOptions& options) {
    LaunchOptions launch;
    launch.headless = options.headless;
    launch.fullscreen = options.fullscreen;
    launch.frames = options.frames;
    launch.screenshotFile = options.screenshotFile;
    launch.executablePath = options.executablePath;
    return launch;
}

// The game's own frame loop in small: screenshots step fixed 1/60 s frames so a sheet comes out the
// same on every run; a window runs in real time.
void RunFrames(Engine& engine, EngineServices& services, const preview::PreviewOptions& options) {
    const bool screenshot = !options.screenshotFile.empty();
    // Without a window there is no real time to follow either, so those runs also use the fixed
    // step and don't sleep.
    const bool fixedStep = screenshot || !services.HasWindow();
    // A negative count means no limit. An explicit --frames wins over both defaults.
    long long frames = options.frames ? *options.frames : (screenshot ? 60 : -1);
    if (!services.HasWindow() && frames < 0) {
        Log::Warning("no window to show the preview in; run with --screenshot FILE.png to get a sheet");
        frames = 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto budget = std::chrono::duration<float>(1.0f / 60.0f);
    auto last = Clock::now();
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        if (!services.PumpWindow()) break;
        // Asked for before the last frame runs, which with 60 frames is i = 59. Leaving the loop
        // earlier means no picture is requested.
        if (screenshot && i == frames - 1) services.SaveScreenshotAfterFrame(options.screenshotFile);
        float dt = budget.count();
        auto start = Clock::now();
        if (!fixedStep) {
            // Measured from start to start, so the sleep at the end of the previous frame is part
            // of the step.
            dt = std::chrono::duration<float>(start - last).count();
            last = start;
        }
        engine.Frame(dt);
        if (Input::GetKeyDown(Key::F11)) services.ToggleFullscreen();
        if (Application::QuitRequested()) break;
        if (!fixedStep) {
            auto spent = Clock::now() - start;
            // Sleeps off what is left of 1/60 s, which holds a window to about 60 frames a second.
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = preview::ParsePreviewCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    const preview::PreviewOptions& options = parsed.options;
    LaunchOptions launch = ToLaunchOptions(options);

    if (!LoadResources(launch)) return 1;
    std::error_code ec;
    // Removes an earlier picture, so that the file's existence after the run shows that this run
    // wrote it. The error code overload keeps a failed removal from throwing.
    if (!options.screenshotFile.empty()) std::filesystem::remove(options.screenshotFile, ec);

    {
        Engine engine;
        // Declared after the engine, so it is destroyed before it.
        EngineServices services(engine, launch);
        engine.Scenes().RegisterBuilder("Preview", [](Scene&) { return true; });
        // The scene must be active before Open, since the rig page puts its characters into it.
        engine.Scenes().SwitchNow("Preview");
        auto* controller = GameObject::Create("Preview")->AddComponent<preview::PreviewController>();
        controller->Open(options.page);
        RunFrames(engine, services, options);
        // The pages hold textures of the window and a channel of the mixer: they go before the services.
        engine.Scenes().UnloadAll();
    }
    if (!options.screenshotFile.empty() && !std::filesystem::exists(options.screenshotFile, ec)) return 1;
    return 0;
}
