/*
 * Finds the resources folder and turns resource paths into templates and scenes. The folder, the
 * template cache and the list of loads in progress sit in one shared state, and SetRoot has to
 * fill in the folder before anything can be loaded. Load goes from cache to path check to file to
 * parser and remembers the outcome, while LoadScene takes the same path check but reads its file
 * on each call. BuildScene hands a loaded scene to a TreeBuilder, and InstallSceneLoader makes
 * that the scene manager's fallback, using the scene list that SetRoot read through Settings.
 */
#include "platform/resources/Resources.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/resources/Settings.h"
#include "platform/resources/Template.h"
#include "platform/resources/TreeBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

// `cache` is keyed by resource path without ".json", and a null entry is a remembered miss.
// `loading` works as a stack with the innermost load last. The transparent std::less<> lets a
// string_view be looked up without building a string.
struct State {
    fs::path root;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    std::vector<std::string> loading;
};

State& TheState() {
    static State state;
    return state;
}

// Resource paths come from data files: keep them inside the resources folder.
bool IsSafePath(std::string_view path) {
    // A backslash is refused because it separates folders on Windows, where the split on '/' below
    // would not see it.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Each part between slashes is checked: "Levels/Level 7" passes, while "Levels/../x",
        // "a//b" and "a/" (whose last part is empty) do not.
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// Logs the reason itself when it returns nullopt, so callers just stop. The extension is appended
// as text, so a dot in a name survives: "a.b" becomes "a.b.json".
std::optional<fs::path> FileOf(std::string_view path) {
    auto& state = TheState();
    if (state.root.empty()) {
        Log::Error("Resources: no resource folder is set");
        return std::nullopt;
    }
    if (!IsSafePath(path)) {
        Log::Error("Resources: '" + std::string(path) + "' is not a path inside the resources folder");
        return std::nullopt;
    }
    return state.root / (std::string(path) + ".json");
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; nullopt
// means it could not be opened.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The error_code overload makes an unreadable path count as no directory instead of throwing.
bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

} // namespace

// The cache goes first because its entries belong to the old folder. The new folder is stored even
// when it does not exist, and the settings are then reset so that those of the old folder do not
// linger. A missing or malformed settings.json still returns true.
bool Resources::SetRoot(const fs::path& folder) {
    auto& state = TheState();
    state.cache.clear();
    state.root = folder;
    if (!IsDirectory(folder)) {
        Log::Error("Resources: folder " + folder.string() + " does not exist");
        Settings::Reset();
        return false;
    }
    Settings::Load(folder / "settings.json");
    return true;
}

const fs::path& Resources::Root() {
    return TheState().root;
}

// The order is the priority, since FindRoot takes the first candidate that is a directory.
std::vector<fs::path> Resources::RootCandidates(const fs::path& executable) {
    std::vector<fs::path> out;
#ifdef __EMSCRIPTEN__
    // The web build packs them at the root of its file system (cmake/WebPage.cmake).
    out.push_back("/resources");
#endif
    fs::path dataSubdir = LASTEVAC_DATA_SUBDIR;
    if (!executable.empty()) {
        fs::path folder = executable.parent_path();
        out.push_back(folder / "resources");
        // A relative data folder is taken from the parent of the executable's folder:
        // /opt/bin/game looks in /opt/<data folder>/resources.
        if (dataSubdir.is_absolute())
            out.push_back(dataSubdir / "resources");
        else
            out.push_back(folder.parent_path() / dataSubdir / "resources");
        // The Debian package's layout: the game in /usr/games, its data in /usr/share/games/lastevac.
        out.push_back(folder.parent_path() / LASTEVAC_DEBIAN_DATA_SUBDIR / "resources");
    }
    // Needs no executable path, so it is tried even when that is unknown.
    out.push_back((dataSubdir.is_absolute() ? dataSubdir : fs::path(LASTEVAC_INSTALL_PREFIX) / dataSubdir) /
                  "resources");
    out.push_back(LASTEVAC_SOURCE_RESOURCES);
    return out;
}

fs::path Resources::FindRoot(const char* argv0) {
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    // Reached where /proc/self/exe cannot be read. A relative argv0 is resolved against the
    // current directory, so the working directory must not have changed since the start.
    if (ec && argv0 && *argv0) executable = fs::absolute(argv0, ec);
    for (auto& candidate : RootCandidates(executable))
        if (IsDirectory(candidate)) return fs::weakly_canonical(candidate, ec);
    Log::Error("Resources: no resources folder found for " + executable.string());
    return {};
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    auto& state = TheState();
    // A hit may be null, which repeats an earlier miss without another message.
    if (auto it = state.cache.find(path); it != state.cache.end()) return it->second;
    auto file = FileOf(path);
    // Refused paths are not cached, so each attempt logs its error again.
    if (!file) return nullptr;
    std::shared_ptr<const Template> loaded;
    if (auto text = ReadFile(*file)) {
        // The cache gets its entry only after parsing, so it cannot stop a template from loading
        // itself again. This entry is what IsLoading finds meanwhile, and it is popped whether or
        // not parsing succeeds.
        state.loading.emplace_back(path);
        std::string syntaxError;
        loaded = Template::Parse(*text, std::string(path), &syntaxError);
        state.loading.pop_back();
        if (!loaded) Log::Error(syntaxError);
        if (loaded)
            for (auto& error : loaded->Errors()) Log::Error(error);
    } else {
        Log::Warning("Resources: no resource '" + std::string(path) + "' (" + file->string() + ")");
    }
    // Misses are kept too, so a missing effect warns once rather than on every hit.
    state.cache.emplace(std::string(path), loaded);
    return loaded;
}

// Logs nothing, unlike Load. The cache answers first, so a file with a syntax error exists until
// Load has tried it, and a remembered miss stays false until the cache is cleared, even if the
// file appears.
bool Resources::Exists(std::string_view path) {
    auto& state = TheState();
    if (auto it = state.cache.find(path); it != state.cache.end()) return it->second != nullptr;
    if (state.root.empty() || !IsSafePath(path)) return false;
    std::error_code ec;
    return fs::is_regular_file(state.root / (std::string(path) + ".json"), ec);
}

bool Resources::IsLoading(std::string_view path) {
    auto& loading = TheState().loading;
    return std::find(loading.begin(), loading.end(), path) != loading.end();
}

// Forgets misses too. Templates that callers still hold stay alive through their shared_ptr.
void Resources::ClearCache() {
    TheState().cache.clear();
}

std::shared_ptr<const Template> Resources::LoadScene(std::string_view name) {
    auto file = FileOf("Scenes/" + std::string(name));
    if (!file) return nullptr;
    auto text = ReadFile(*file);
    if (!text) {
        Log::Error("Resources: scene '" + std::string(name) + "' has no file (" + file->string() + ")");
        return nullptr;
    }
    std::string syntaxError;
    auto scene = Template::ParseScene(*text, std::string(name), &syntaxError);
    if (!scene) {
        Log::Error(syntaxError);
        return nullptr;
    }
    for (auto& error : scene->Errors()) Log::Error(error);
    return scene;
}

bool Resources::BuildScene(const std::string& name, Scene& scene) {
    auto description = LoadScene(name);
    if (!description) return false;
    TreeBuilder builder(scene, true);
    // The scene's root node is only a container, so its children are built without a parent.
    // `description` stays in scope until Finish, keeping the nodes alive for the builder.
    for (auto& object : description->Root().children) builder.Build(*description, object, nullptr);
    builder.Finish();
    return true;
}

// Copies the build list and aliases once, so it has to run after SetRoot and again if the settings
// change. The callback holds `scenes` by reference.
void Resources::InstallSceneLoader(SceneManager& scenes) {
    scenes.SetBuildScenes(Settings::Scenes());
    for (auto& [alias, scene] : Settings::SceneAliases()) scenes.AddAlias(alias, scene);
    scenes.SetFallbackBuilder([&scenes](const std::string& name, Scene& scene) {
        // A scene file alone is not enough: a name outside the build list is refused before its
        // file is read.
        if (scenes.BuildIndexOf(name) < 0) {
            Log::Error("Scene '" + name +
                       "' couldn't be loaded because it has not been added to the build settings");
            return false;
        }
        return BuildScene(name, scene);
    });
}

} // namespace platform
