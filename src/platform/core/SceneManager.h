#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene;

// Progress of a background scene load: rises to 0.9 while loading; activation completes it.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes by name and build index. A load replaces the active scene at the end of the frame; objects
// marked with DontDestroyOnLoad live on in the persistent scene.
class SceneManager {
public:
    // Fills a fresh scene with its objects; false when the scene cannot be built.
    using Builder = std::function<bool(Scene&)>;

    SceneManager();
    ~SceneManager();

    void SetBuildScenes(std::vector<std::string> names) { buildScenes = std::move(names); }
    const std::vector<std::string>& BuildScenes() const { return buildScenes; }
    int BuildIndexOf(const std::string& name) const;
    // Another name under which a scene is reached ("Menu" for the home scene); it keeps its own name.
    void AddAlias(const std::string& alias, const std::string& sceneName);

    // Builders in code win over the fallback (which reads scene files).
    void RegisterBuilder(const std::string& name, Builder builder);
    void SetFallbackBuilder(std::function<bool(const std::string& name, Scene&)> builder);

    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& GetActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }
    bool IsLoading() const { return pending != nullptr; }

    // Called after a scene has been built and became the active scene.
    void AddSceneLoadedListener(std::function<void(Scene&)> listener) {
        loadedListeners.push_back(std::move(listener));
    }

    // Engine: runs pending loads at the end of the frame.
    void ProcessLoads();
    // Replaces the active scene now (used at start-up and by tests).
    bool SwitchNow(const std::string& name);
    void UnloadAll();

    static SceneManager* Current();

private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        int framesWaited = 0;
        bool background = false;
    };
    std::string Resolve(const std::string& name) const;

    std::vector<std::string> buildScenes;
    std::vector<std::pair<std::string, std::string>> aliases;
    std::vector<std::pair<std::string, Builder>> builders;
    std::function<bool(const std::string&, Scene&)> fallback;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<PendingLoad> pending;
    std::vector<std::function<void(Scene&)>> loadedListeners;
};

} // namespace platform
