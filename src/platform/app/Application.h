#pragma once

#include "platform/app/CommandLine.h"
#include "platform/app/LaunchOptions.h"
#include "platform/input/InputBindings.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Engine;

// What the game plugs into the application: the engine layer never includes game headers.
struct GameEntry {
    // How --help and --version name the game.
    std::string_view program = "game";
    std::string_view description;
    // The game's own command-line options, after the engine's (their values: LaunchOptions::game).
    std::span<const CommandLineOption> options;
    // The game's actions and the keys and controller buttons bound to them.
    InputTable input;
    // What --help and the manual page add after the list of controls.
    std::string_view controlsNote;
    // Engine, storage and resources are up: register components, scenes and systems.
    std::function<void(Engine&, const LaunchOptions&)> setup;
    // Load the first scene (the logo scene, or what the command line asked for).
    std::function<void(Engine&, const LaunchOptions&)> start;
    // Add the game's fields to the --report object.
    std::function<void(nlohmann::json&)> report;
    // The engine is about to stop.
    std::function<void()> shutdown;
};

// What --help prints besides the options: the controls of the installed table, then the game's note.
CommandLineText HelpText(const GameEntry& game);

// Parses the command line and runs the game; returns the process exit code.
int RunApplication(int argc, char** argv, const GameEntry& game);

// Application-wide requests that game code makes.
namespace Application {
void Quit();
bool QuitRequested();
void ResetQuit();
// Opens a link in the user's browser without going through a shell.
bool OpenURL(const std::string& url);
inline int targetFrameRate = 60;
// The window lost or regained focus (a phone sends the app to the background); the level pauses on it.
int AddFocusListener(std::function<void(bool focused)> listener);
void RemoveFocusListener(int id);
void NotifyFocus(bool focused);
const LaunchOptions& Options();
// Tests that need a launch mode (--dev) without starting the application.
void SetOptionsForTest(const LaunchOptions& options);
} // namespace Application

} // namespace platform
