#include "platform/app/Application.h"

#include "platform/app/EngineServices.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputGlyphs.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"

#include <SDL.h>
#include <chrono>
#include <ctime>
#include <iostream>
#include <vector>

namespace platform {
namespace {
bool quitRequested = false;
LaunchOptions currentOptions;
std::vector<std::pair<int, std::function<void(bool)>>> focusListeners;
int nextFocusListener = 1;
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

int AddFocusListener(std::function<void(bool)> listener) {
    focusListeners.emplace_back(nextFocusListener, std::move(listener));
    return nextFocusListener++;
}

void RemoveFocusListener(int id) {
    std::erase_if(focusListeners, [id](const auto& entry) { return entry.first == id; });
}

void NotifyFocus(bool focused) {
    auto listeners = focusListeners; // a listener may remove itself
    for (auto& [id, listener] : listeners) listener(focused);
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

// A save cut short by a kill leaves its temporary file; the file it was replacing is whole. The age
// spares a file that another copy of the game has only just created.
void RemoveStaleTemporaries(const std::filesystem::path& dir) {
    std::vector<std::string> errors;
    for (const auto& removed : Files::RemoveStaleTemporaries(dir, std::chrono::seconds(2), errors))
        Log::Info("removed " + removed.string() + ", left by a save that was cut short");
    for (const auto& error : errors) Log::Warning(error);
}

void OpenDataFolder(const LaunchOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    auto dir = DataFolder::Path();
    Log::OpenFile((dir / "lastevac.log").string(), (dir / "lastevac.prev.log").string());
    RemoveStaleTemporaries(dir);
    if (!PlayerPrefs::Open(dir)) Log::Error("progress is kept in memory only for this run");
}

std::uint64_t ChooseSeed(const LaunchOptions& options) {
    if (options.seed) return *options.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::string ScreenshotName() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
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

int RunLoop(Engine& engine, EngineServices& services, const LaunchOptions& options) {
    // Headless runs and screenshots step fixed 1/60 s frames, so they repeat exactly.
    const bool fixedStep = options.headless || !options.screenshotFile.empty() || !services.HasWindow();
    const float fixedFrame = 1.0f / 60.0f;
    long long frames = options.frames ? *options.frames : -1;
    if (!options.screenshotFile.empty() && frames < 0) frames = 60;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long long i = 0; frames < 0 || i < frames; ++i) {
        if (!services.PumpWindow()) break;
        if (!options.screenshotFile.empty() && i == frames - 1)
            services.SaveScreenshotAfterFrame(options.screenshotFile);
        float dt = fixedFrame;
        if (!fixedStep) {
            auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        if (services.HasWindow()) HandleWindowKeys(services);
        if (Application::QuitRequested()) break;
        if (!fixedStep && Application::targetFrameRate > 0) {
            // Vsync usually paces the loop; this keeps a window without it from spinning a core.
            auto budget =
                std::chrono::duration<float>(1.0f / static_cast<float>(Application::targetFrameRate));
            auto spent = Clock::now() - last;
            if (spent < budget)
                SDL_Delay(
                    static_cast<Uint32>(std::chrono::duration<float, std::milli>(budget - spent).count()));
        }
    }
    return 0;
}

} // namespace

CommandLineText HelpText(const GameEntry& game) {
    std::string footer = "Controls (keys can be changed in the settings):\n" + InputGlyphs::ControlsText();
    if (!game.controlsNote.empty()) footer += std::string(game.controlsNote) + "\n";
    footer += "F11 or Alt+Enter: full screen. F12: a screenshot into the data folder.";
    return {game.program, game.description, std::string(game.program) + " " + LASTEVAC_VERSION, footer};
}

int RunApplication(int argc, char** argv, const GameEntry& game) {
    InputBindings::Install(game.input);
    const std::vector<std::string> args(argv, argv + argc);
    auto parsed = ParseCommandLine(args, {EngineOptions(), game.options}, HelpText(game));
    if (parsed.exitCode) return *parsed.exitCode;
    currentOptions = ToLaunchOptions(parsed.values);
    if (argc > 0) currentOptions.executablePath = argv[0];
    const LaunchOptions& options = currentOptions;

    OpenDataFolder(options);
    Random::InitState(ChooseSeed(options));

    if (!LoadResources(options)) return 1;

    int exitCode = 0;
    {
        Engine engine;
        EngineServices services(engine, options);
        if (game.setup) game.setup(engine, options);
        if (game.start) game.start(engine, options);
        exitCode = RunLoop(engine, services, options);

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
