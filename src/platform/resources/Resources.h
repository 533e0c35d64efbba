#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Scene;
class SceneManager;
class Template;

// Game data under the resources folder: templates by path ("Levels/Level 7" is
// resources/Levels/Level 7.json), scene files (Scenes/<Name>.json) and settings.json.
class Resources {
public:
    // Sets the folder and reads its settings.json (layers, tags, scenes); forgets loaded templates.
    static bool SetRoot(const std::filesystem::path& folder);
    static const std::filesystem::path& Root();

    // The resources folder of this executable, from any working directory: next to the executable (the
    // build tree links it there), else the install prefix's data folder, else the source tree's.
    // Empty (with an error) when none exists.
    static std::filesystem::path FindRoot(const char* argv0);
    static std::vector<std::filesystem::path> RootCandidates(const std::filesystem::path& executable);

    // Loaded once and cached. nullptr for a missing file (a warning) or a file that is not JSON (an error);
    // problems inside the template are logged as errors and leave defaults.
    static std::shared_ptr<const Template> Load(std::string_view path);
    static bool Exists(std::string_view path);
    // True while `path` itself is being loaded (a template that places itself).
    static bool IsLoading(std::string_view path);
    static void ClearCache();

    // Reads Scenes/<name>.json fresh each time; nullptr (with an error) when missing or not JSON.
    static std::shared_ptr<const Template> LoadScene(std::string_view name);
    // Builds a scene from its file into `scene`: every object is placed, references resolved, then
    // the objects are activated.
    static bool BuildScene(const std::string& name, Scene& scene);
    // Build order and aliases from settings.json, and scene files for every scene without a code builder.
    static void InstallSceneLoader(SceneManager& scenes);
};

} // namespace platform
