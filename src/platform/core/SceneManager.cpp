/*
 * Queues scene loads and carries them out at one point, ProcessLoads. LoadScene only records a
 * request, so the calling code keeps running in its own scene. SwitchNow then resolves the name,
 * finds a builder, destroys the old objects, builds the new scene and tells the listeners. The
 * persistent scene is left alone by a switch and is emptied by UnloadAll.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace platform {
namespace {
SceneManager* current = nullptr;
}

// Both scenes exist from the start, so code can use them before the first load.
SceneManager::SceneManager()
    : active(std::make_unique<Scene>("", -1)), persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    current = this;
}

SceneManager::~SceneManager() {
    if (current == this) current = nullptr;
}

SceneManager* SceneManager::Current() {
    return current;
}

// Accepts aliases too, and returns -1 for a scene outside the build list.
int SceneManager::BuildIndexOf(const std::string& name) const {
    std::string resolved = Resolve(name);
    auto it = std::find(buildScenes.begin(), buildScenes.end(), resolved);
    return it == buildScenes.end() ? -1 : static_cast<int>(it - buildScenes.begin());
}

void SceneManager::AddAlias(const std::string& alias, const std::string& sceneName) {
    aliases.emplace_back(alias, sceneName);
}

// The first matching alias wins, and only one step is taken: a target that is itself an alias is
// not followed.
std::string SceneManager::Resolve(const std::string& name) const {
    for (auto& [alias, target] : aliases)
        if (alias == name) return target;
    return name;
}

// Registering a name again replaces its builder, so each name has one entry.
void SceneManager::RegisterBuilder(const std::string& name, Builder builder) {
    for (auto& entry : builders) {
        if (entry.first == name) {
            entry.second = std::move(builder);
            return;
        }
    }
    builders.emplace_back(name, std::move(builder));
}

void SceneManager::SetFallbackBuilder(std::function<bool(const std::string&, Scene&)> builder) {
    fallback = std::move(builder);
}

// A newer request replaces one still waiting, whose operation then gets no further updates from
// here.
void SceneManager::LoadScene(const std::string& name) {
    pending = std::make_unique<PendingLoad>();
    pending->name = name;
    pending->operation = std::make_shared<AsyncOperation>();
}

void SceneManager::LoadScene(int buildIndex) {
    // A bad index leaves a load that is already pending untouched.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return;
    }
    LoadScene(buildScenes[static_cast<size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    LoadScene(name);
    pending->background = true;
    return pending->operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        // Callers get a non-null operation, though it belongs to no load.
        return std::make_shared<AsyncOperation>();
    }
    return LoadSceneAsync(buildScenes[static_cast<size_t>(buildIndex)]);
}

void SceneManager::ProcessLoads() {
    if (!pending) return;
    if (pending->background) {
        // The first frame reads and checks the scene; the load then waits for activation.
        if (pending->framesWaited++ == 0) {
            pending->operation->progress = 0.9f;
            return;
        }
        if (!pending->operation->allowSceneActivation) return;
    }
    // Taken out first, so a builder or listener may request another load during the switch; it
    // stays queued for the next call.
    auto load = std::move(pending);
    if (SwitchNow(load->name)) {
        load->operation->progress = 1.0f;
        load->operation->isDone = true;
    }
}

bool SceneManager::SwitchNow(const std::string& requested) {
    std::string name = Resolve(requested);
    // A copy, so the builder being run survives if it registers others and the list changes.
    Builder builder;
    for (auto& entry : builders)
        if (entry.first == name) builder = entry.second;
    // Checked before anything is unloaded, so an unknown name leaves the current scene in place.
    if (!builder && !fallback) {
        Log::Error("Scene '" + requested +
                   "' couldn't be loaded because it has not been added to the build settings");
        return false;
    }
    auto* engine = Engine::Current();
    // Unload the old scene: its objects get their disable and destroy hooks, then end.
    if (engine) {
        for (auto* root : active->GetRootGameObjects()) engine->DestroyImmediate(root);
    }
    // The new scene is already active while its builder runs, and it stays active even if the
    // builder reports failure.
    active = std::make_unique<Scene>(name, BuildIndexOf(name));
    bool ok = builder ? builder(*active) : fallback(name, *active);
    if (!ok) Log::Error("Scene '" + requested + "' could not be built");
    // Listeners are told after a failed build as well.
    for (auto& listener : loadedListeners) listener(*active);
    return ok;
}

// Destroys the active scene's objects before the persistent ones, then puts empty scenes in place
// so neither pointer is left null.
void SceneManager::UnloadAll() {
    auto* engine = Engine::Current();
    if (engine) {
        for (auto* root : active->GetRootGameObjects()) engine->DestroyImmediate(root);
        for (auto* root : persistent->GetRootGameObjects()) engine->DestroyImmediate(root);
    }
    active = std::make_unique<Scene>("", -1);
    persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

} // namespace platform
