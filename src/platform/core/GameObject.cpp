/*
 * Keeps an object's active state, scene and components in step with its place in the transform
 * tree. An object is active in the hierarchy when its own flag and its parent's hierarchy state
 * are both on; changes run down the tree through PropagateActive, which calls the component hooks
 * on the way. Those hooks may change the very tree being walked, so the walk checks its state
 * again after each call. Scenes own the objects, and destruction is handed to the engine's queue.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <array>

namespace platform {

GameObject::GameObject(std::string objectName, Scene* scene) : ownerScene(scene) {
    name = std::move(objectName);
    if (auto* engine = Engine::Current()) engine->TrackObject(this);
}

GameObject::~GameObject() {
    // Components go first, while the transform is still linked and the object still tracked.
    components.clear();
    transformData.DetachFromParent();
    for (auto* child : transformData.childList) {
        // The link is cut directly, which leaves `childList` unchanged while this loop walks it.
        child->parentTransform = nullptr;
        child->Changed(); // now a root: its world placement is its local one
    }
    transformData.childList.clear();
    if (auto* engine = Engine::Current()) engine->UntrackObject(this);
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value) return;
    activeSelfFlag = value;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    auto* parent = transformData.parent();
    bool now = activeSelfFlag && (!parent || parent->gameObject()->activeInHierarchy());
    // Without a real change no hooks run: switching on an object under an inactive parent only
    // stores its own flag.
    if (now != activeHierarchyFlag) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    // Set before the hooks, so that a hook calling SetActive compares against the new state.
    activeHierarchyFlag = nowActive;
    // Hooks may add components, change children or flip this object again; stop when the state moved on.
    for (size_t i = 0; i < components.size(); ++i) {
        if (nowActive)
            components[i]->HandleActivated();
        else
            components[i]->HandleDeactivated();
        // The nested call that flipped the state has already passed it on to components and
        // children; going on would undo its work.
        if (activeHierarchyFlag != nowActive) return;
    }
    // The hooks may reparent children, so walk a copy of the list; most objects have few children, and a
    // copy on the stack keeps switching pooled effects on and off free of allocations.
    const auto& list = transformData.children();
    constexpr size_t inlineCount = 16;
    std::array<Transform*, inlineCount> inlineCopy;
    std::vector<Transform*> heapCopy;
    Transform* const* children = inlineCopy.data();
    size_t count = list.size();
    if (count <= inlineCount) {
        std::copy(list.begin(), list.end(), inlineCopy.begin());
    } else {
        heapCopy = list;
        children = heapCopy.data();
    }
    for (size_t i = 0; i < count; ++i) {
        GameObject* go = children[i]->gameObject();
        // An earlier hook moved this child elsewhere; its state now depends on its new parent.
        if (go->transformData.parent() != &transformData) continue;
        // A child whose own flag is off stays inactive when its parent is switched on.
        bool childNow = nowActive && go->activeSelfFlag;
        if (go->activeHierarchyFlag != childNow) go->PropagateActive(childNow);
        if (activeHierarchyFlag != nowActive) return;
    }
}

void GameObject::OnParentChanged(bool) {
    auto* parent = transformData.parent();
    // An object that becomes a root has no parent to follow and keeps its scene.
    if (parent && parent->gameObject()->ownerScene != ownerScene)
        SetSceneRecursive(parent->gameObject()->ownerScene);
    RefreshHierarchyActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    if (ownerScene != scene) {
        // Ownership passes straight from the old scene to the new one, so the object is not freed
        // on the way.
        if (ownerScene) scene->Adopt(ownerScene->Release(this));
        ownerScene = scene;
    }
    // Children are visited even when this object was already in the scene.
    for (auto* child : transformData.children()) child->gameObject()->SetSceneRecursive(scene);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    ++addedCount;
    // Tracked before activation: the engine's marking calls ignore a component that has no slot
    // yet.
    if (auto* engine = Engine::Current()) engine->TrackBehaviour(raw);
    if (activeHierarchyFlag && !destroyMarked) raw->HandleActivated();
    return raw;
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    auto* engine = Engine::Current();
    if (!engine) {
        Log::Error("GameObject::Create called with no engine running");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : &engine->Scenes().GetActiveScene();
    return scene->CreateGameObject(std::move(objectName), parent);
}

void GameObject::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (auto* engine = Engine::Current()) engine->QueueDestroy(object, delay);
}

void GameObject::Destroy(Component* component) {
    if (!component) return;
    if (auto* engine = Engine::Current()) engine->QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    auto* engine = Engine::Current();
    if (!object || !engine) return;
    // The whole tree moves, starting at the root, because children share their parent's scene.
    GameObject* root = object->transform()->root()->gameObject();
    root->SetSceneRecursive(&engine->Scenes().PersistentScene());
}

} // namespace platform
