/*
 * Declares the scene as sole owner of its game objects, with creation open to callers and the
 * transfer of ownership kept to its friends.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;

// A loaded scene: it owns its objects, and they end with it.
class Scene {
public:
    // SceneManager passes -1 as the index for scenes outside the build list.
    Scene(std::string name, int buildIndex) : sceneName(std::move(name)), index(buildIndex) {}
    // Defined in the .cpp because deleting the objects needs the full GameObject type.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, bool active = true);
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return objects.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;

    // The caller owns the result and must keep or adopt it, or the object is destroyed.
    std::unique_ptr<GameObject> Release(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);

    std::string sceneName;
    int index;
    std::vector<std::unique_ptr<GameObject>> objects;
};

} // namespace platform
