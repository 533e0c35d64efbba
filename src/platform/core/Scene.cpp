/*
 * Creates, lists and hands over the game objects a scene owns. The scene holds the owning
 * pointers, while parent and child links are plain pointers beside them, so both must be kept in
 * step. Release followed by Adopt on another scene moves an object.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace platform {

Scene::~Scene() {
    // Children first, so no transform is left pointing at a freed parent.
    while (!objects.empty()) objects.pop_back();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent, bool active) {
    auto object = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = object.get();
    raw->activeSelfFlag = active;
    // An object created active under an inactive parent keeps its own flag true but is inactive in
    // the hierarchy.
    raw->activeHierarchyFlag = active && (!parent || parent->gameObject()->activeInHierarchy());
    if (parent) {
        raw->transformData.parentTransform = parent;
        parent->childList.push_back(&raw->transformData);
    }
    // Stored here first, even when the parent lives in another scene; the object is then passed on
    // to the parent's scene.
    objects.push_back(std::move(object));
    if (parent && parent->gameObject()->scene() != this)
        raw->SetSceneRecursive(parent->gameObject()->scene());
    return raw;
}

// Returns a snapshot, so a caller may destroy the roots while looping over it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects)
        if (!o->transform()->parent()) roots.push_back(o.get());
    return roots;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == object; });
    // Null means this scene does not own the object.
    if (it == objects.end()) return nullptr;
    auto owned = std::move(*it);
    objects.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (!object) return;
    object->ownerScene = this;
    objects.push_back(std::move(object));
}

} // namespace platform
