#include "platform/app/Application.h"

#include "platform/app/EngineServices.h"
#include "platform/app/FrameLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputGlyphs.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/WebStorage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <chrono>
#include <ctime>
#include <iostream>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// The returned id is the handle for RemoveFocusListener. Ids only count up, so a removed
// listener's id is not handed out again.
int AddFocusListener(std::function<void(bool)> listener) {
    focusListeners.emplace_back(nextFocusListener, std::move(listener));
    return nextFocusListener++;
}

void RemoveFocusListener(int id) {
    std::erase_if(focusListeners, [id](const auto& entry) { return entry.first == id; });
}

// Because the copy is what gets called, a listener removed by another one during this round still
// receives the current notification.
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

// The folder override must come before the first Path() call, and the log opens before the cleanup
// and the preferences so their messages reach the file.
void OpenDataFolder(const LaunchOptions& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    auto dir = DataFolder::Path();
    Log::OpenFile((dir / "lastevac.log").string(), (dir / "lastevac.prev.log").string());
    RemoveStaleTemporaries(dir);
    if (!PlayerPrefs::Open(dir)) Log::Error("progress is kept in memory only for this run");
}

// A given seed makes random sequences repeatable; otherwise the steady clock's tick count varies
// them between runs.
std::uint64_t ChooseSeed(const LaunchOptions& options) {
    if (options.seed) return *options.seed;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// What a run ends with, on the desktop after its loop, in a browser after its last frame.
int FinishRun(const LaunchOptions& options, const GameEntry& game, int exitCode) {
    if (options.report) {
        nlohmann::json report;
        report["frames"] = Time::frameCount;
        report["gameTime"] = Time::time;
        if (game.report) game.report(report);
        std::cout << report.dump() << std::endl;
    }
    if (game.shutdown) game.shutdown();
    return exitCode;
}

#ifdef __EMSCRIPTEN__
// A browser calls one frame at a time and main has returned meanwhile: the run lives on the heap.
struct WebRun {
    WebRun(const LaunchOptions& options, const GameEntry& game)
        : game(game), services(engine, options), loop(engine, services, options) {}
    GameEntry game;
    Engine engine;
    EngineServices services;
    FrameLoop loop;
};

WebRun* webRun = nullptr;
std::string webAnswer; // what the last call from the page returned, kept until the next

void WebFrame(void* argument) {
    auto* run = static_cast<WebRun*>(argument);
    const bool goesOn = run->loop.Step();
    WebStorage::FlushIfWritten();
    if (goesOn) return;
    emscripten_cancel_main_loop();
    if (currentOptions.dev) Log::Info("frame times: " + run->loop.FrameTimes());
    FinishRun(currentOptions, run->game, 0);
    webRun = nullptr;
    delete run;
    PlayerPrefs::Close();
    WebStorage::NoteWrite();
    WebStorage::FlushIfWritten();
    emscripten_force_exit(0);
}
#endif

} // namespace

CommandLineText HelpText(const GameEntry& game) {
    std::string footer = "Controls (keys can be changed in the settings):\n" + InputGlyphs::ControlsText();
    if (!game.controlsNote.empty()) footer += std::string(game.controlsNote) + "\n";
    footer += "F11 or Alt+Enter: full screen. F12: a screenshot into the data folder.";
    return {game.program, game.description, std::string(game.program) + " " + LASTEVAC_VERSION, footer};
}

#ifdef __EMSCRIPTEN__
// What the page (and the browser test) can ask the running game: the --report object with the scene
// on screen, and the frame times so far, as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lastevac_report() {
    nlohmann::json report;
    report["frames"] = Time::frameCount;
    report["gameTime"] = Time::time;
    if (webRun) report["scene"] = webRun->engine.Scenes().GetActiveScene().name();
    if (webRun && webRun->game.report) webRun->game.report(report);
    webAnswer = report.dump();
    return webAnswer.c_str();
}

// Where an object of the scene on screen is, by its path from a root ("/Canvas/Home/Play"): its
// rectangle in drawable pixels and whether it shows, so a test taps what a player sees whatever the
// layout; {} when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lastevac_screen_rect(const char* path) {
    nlohmann::json answer = nlohmann::json::object();
    const std::string wanted = path ? path : "";
    const auto slash = wanted.find('/', 1);
    GameObject* found = nullptr;
    if (webRun && wanted.size() > 1 && wanted[0] == '/') {
        for (auto* root : webRun->engine.Scenes().GetActiveScene().GetRootGameObjects()) {
            if (root->Name() != wanted.substr(1, slash - 1)) continue;
            if (slash == std::string::npos)
                found = root;
            else if (auto* child = root->transform()->Find(wanted.substr(slash + 1)))
                found = child->gameObject();
            if (found) break;
        }
    }
    if (found) {
        if (auto* ui = UiSystem::Current()) ui->Layout();
        if (auto* rect = RectTransform::Of(found)) {
            const RectF r = rect->ScreenRect();
            answer = {{"x", r.x},
                      {"y", r.y},
                      {"width", r.width},
                      {"height", r.height},
                      {"shown", found->activeInHierarchy()}};
        }
    }
    webAnswer = answer.dump();
    return webAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* lastevac_frame_times() {
    webAnswer = webRun ? webRun->loop.FrameTimes() : "{}";
    return webAnswer.c_str();
}
#endif

int RunApplication(int argc, char** argv, const GameEntry& game) {
    InputBindings::Install(game.input);
    const std::vector<std::string> args(argv, argv + argc);
    auto parsed = ParseCommandLine(args, {EngineOptions(), game.options}, HelpText(game));
    if (parsed.exitCode) return *parsed.exitCode;
    currentOptions = ToLaunchOptions(parsed.values);
    if (argc > 0) currentOptions.executablePath = argv[0];
    const LaunchOptions& options = currentOptions;

    // The sprite files take longest of what is read before the first scene: their reading starts first.
    StartReadingSprites(options);
    OpenDataFolder(options);
    Random::InitState(ChooseSeed(options));

    if (!LoadResources(options)) return 1;

#ifdef __EMSCRIPTEN__
    auto* run = new WebRun(options, game);
    webRun = run;
    if (game.setup) game.setup(run->engine, options);
    if (game.start) game.start(run->engine, options);
    // Frames at the page's own rate; main returns at once and the page keeps the game running.
    emscripten_set_main_loop_arg(WebFrame, run, 0, 0);
    return 0;
#else
    int exitCode = 0;
    {
        Engine engine;
        EngineServices services(engine, options);
        if (game.setup) game.setup(engine, options);
        if (game.start) game.start(engine, options);
        FrameLoop loop(engine, services, options);
        while (loop.Step()) {
        }
        if (options.dev) Log::Info("frame times: " + loop.FrameTimes());
        exitCode = FinishRun(options, game, 0);
    }
    PlayerPrefs::Close();
    return exitCode;
#endif
}

} // namespace platform
