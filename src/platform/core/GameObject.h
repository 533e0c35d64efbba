#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class Scene;

// A named object in a scene: a transform, a tag, a layer, an active flag and components.
// Owned by its scene; destroy it with Destroy (deferred to the end of the frame).
class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    // Stored by value, so it's never null and lives as long as the object.
    Transform* transform() { return &transformData; }
    const Transform* transform() const { return &transformData; }
    Scene* scene() const { return ownerScene; }

    const std::string& tag() const { return tagName; }
    void SetTag(std::string value) { tagName = std::move(value); }
    bool CompareTag(std::string_view value) const { return tagName == value; }
    int layer() const { return layerIndex; }
    void SetLayer(int value) {
        // Lists kept by layer need redoing only when an object with components moves between layers.
        if (value != layerIndex && !components.empty()) ++layerMoves;
        layerIndex = value;
    }
    // Grows whenever an object with components changes its layer.
    static std::uint64_t LayerMoves() { return layerMoves; }

    bool activeSelf() const { return activeSelfFlag; }
    // Cached result for the object and its ancestors together; activeSelf is only its own flag.
    bool activeInHierarchy() const { return activeHierarchyFlag; }
    void SetActive(bool value);

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    // Room for `count` more components, so adding them later (during play) costs no allocation.
    void ReserveComponents(std::size_t count) { components.reserve(components.size() + count); }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Grows with every component added: what was true of all the components stays true until it changes.
    std::uint32_t componentsAdded() const { return addedCount; }

    template <class T> T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeHierarchyFlag) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : transformData.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps (emptied first), for a look made every frame.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transformData; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // Creation and destruction in the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    static void Destroy(GameObject* object, float delay = 0);
    static void Destroy(Component* component);
    static void DontDestroyOnLoad(GameObject* object);
    bool destroyPending() const { return destroyMarked; }
    // The place in the engine's object list: creation order, kept when the list is compacted; SIZE_MAX
    // while not listed.
    size_t listIndex() const { return objectIndex; }

private:
    friend class Transform;
    friend class Scene;
    // Engine writes destroyMarked and objectIndex and erases from components directly.
    friend class Engine;
    friend class SceneManager;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeHierarchyFlag) return;
        for (auto& c : components)
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
        for (auto* child : transformData.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshHierarchyActive();
    void PropagateActive(bool nowActive);
    void SetSceneRecursive(Scene* scene);

    Transform transformData{this};
    Scene* ownerScene;
    std::string tagName = "Untagged";
    int layerIndex = 0;
    bool activeSelfFlag = true;
    bool activeHierarchyFlag = true;
    bool destroyMarked = false;
    size_t objectIndex = SIZE_MAX; // slot in the engine's object list
    std::vector<std::unique_ptr<Component>> components;
    std::uint32_t addedCount = 0;
    static inline std::uint64_t layerMoves = 0;
};

// Component look-ups go through the object.

template <class T> T* Component::GetComponent() const {
    // These look-ups need an attached component, since GameObject::AddComponent is what assigns
    // owner.
    return owner->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

// Inline: the render and trigger passes ask it of every renderer and collider each frame.
inline bool Component::isActiveAndEnabled() const {
    return enabledSelf && !destroyMarked && owner->activeInHierarchy();
}

} // namespace platform
