#include "platform/app/Application.h"

#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

#include <SDL.h>
#include <chrono>
#include <iostream>

namespace platform {
namespace {
bool quitRequested = false;
LaunchOptions currentOptions;
} // namespace

namespace Application {
void Quit() {
    quitRequested = true;
}
bool QuitRequested() {
    return quitRequested;
}
void ResetQuit() {
    quitRequested = false;
}
const LaunchOptions& Options() {
    return currentOptions;
}
void SetOptionsForTest(const LaunchOptions& options) {
    currentOptions = options;
}

bool OpenURL(const std::string& url) {
    // Only web links: a link comes from settings, and must not be able to start a program.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("not opening a link that is not a web address: " + url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("cannot open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}
} // namespace Application

namespace {

void OpenDataFolder(const LaunchOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    auto dir = DataFolder::Path();
    Log::OpenFile((dir / "lastevac.log").string(), (dir / "lastevac.prev.log").string());
    if (!PlayerPrefs::Open(dir)) Log::Error("progress is kept in memory only for this run");
}

std::uint64_t ChooseSeed(const LaunchOptions& options) {
    if (options.seed) return *options.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunHeadless(Engine& engine, const LaunchOptions& options) {
    const float frame = 1.0f / 60.0f;
    long long frames = options.frames ? *options.frames : -1;
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        engine.Frame(frame);
        if (Application::QuitRequested()) break;
    }
    return 0;
}

} // namespace

int RunApplication(int argc, char** argv, const GameEntry& game) {
    auto parsed = ParseCommandLine(argc, argv);
    if (parsed.exitCode) return *parsed.exitCode;
    currentOptions = parsed.options;
    const LaunchOptions& options = currentOptions;

    OpenDataFolder(options);
    Random::InitState(ChooseSeed(options));

    if (!options.headless) {
        std::cerr << "lastevac: the window is not available yet in this build; run with --headless\n";
        return 2;
    }

    if (!LoadResources(options)) return 1;

    int exitCode = 0;
    {
        Engine engine;
        EngineServices services(engine, options);
        if (game.setup) game.setup(engine, options);
        if (game.start) game.start(engine, options);
        exitCode = RunHeadless(engine, options);

        if (options.report) {
            nlohmann::json report;
            report["frames"] = Time::frameCount;
            report["gameTime"] = Time::time;
            if (game.report) game.report(report);
            std::cout << report.dump() << std::endl;
        }
        if (game.shutdown) game.shutdown();
    }
    PlayerPrefs::Close();
    return exitCode;
}

} // namespace platform
