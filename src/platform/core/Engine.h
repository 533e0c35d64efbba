#pragma once

#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"

#include <memory>
#include <vector>

namespace platform {

class Component;
class GameObject;

// A subsystem that joins the frame at fixed points (input, physics, tweens, audio, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}      // before anything else: input is polled here
    virtual void FixedStep(float) {}  // after FixedUpdate hooks: physics step and trigger contacts
    virtual void AfterUpdate() {}     // after Update and the routines of the frame: tweens
    virtual void AfterLateUpdate() {} // after LateUpdate: audio, drawing lists
    virtual void Render() {}          // draw the frame
    virtual void EndFrame() {}        // after end-of-frame routines, destruction and scene loads
};

// Runs the frame order: poll input → fixed steps (FixedUpdate, fixed-step routines, physics, triggers)
// → Update → routines waiting for a frame or seconds, invokes → LateUpdate → render → end-of-frame
// routines → deferred destruction → scene loads. One engine exists at a time; game code reaches it
// through the static helpers of GameObject, Component and SceneManager.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    SceneManager& Scenes() { return scenes; }
    RoutineScheduler& Routines() { return routines; }

    void AddSystem(EngineSystem* system) { systems.push_back(system); }
    void RemoveSystem(EngineSystem* system);

    // One frame of `realSeconds` of real time.
    void Frame(float realSeconds);

    // Objects of every loaded scene in creation order.
    const std::vector<GameObject*>& AllObjects() const { return objects; }
    size_t BehaviourCount() const { return behaviours.size(); }

    // Bookkeeping called by objects and components.
    void TrackObject(GameObject* object);
    void UntrackObject(GameObject* object);
    void TrackBehaviour(Component* component);
    void UntrackBehaviour(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component);
    // Destroys now (scene unload): disable and destroy hooks, then free.
    void DestroyImmediate(GameObject* object);
    void ProcessDestroys();
    void RunPendingStarts();

private:
    void Compact();

    RoutineScheduler routines;
    SceneManager scenes;
    std::vector<EngineSystem*> systems;
    std::vector<GameObject*> objects;
    std::vector<Component*> behaviours;
    std::vector<Ref<Component>> pendingStarts; // handles: a queued component may be destroyed first
    std::vector<Ref<Component>> spareStarts;
    struct DelayedDestroy {
        ObjectHandle handle;
        double time;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<ObjectHandle> destroyQueue;
    double fixedAccumulator = 0;
    bool needsCompact = false;
};

// Scene-wide look-ups over active objects, in creation order.
template <class T> std::vector<T*> FindObjectsOfType();
template <class T> T* FindObjectOfType();

} // namespace platform

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    auto* engine = Engine::Current();
    if (!engine) return out;
    for (auto* object : engine->AllObjects()) {
        if (!object || !object->activeInHierarchy() || object->destroyPending()) continue;
        for (auto& c : object->Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    }
    return out;
}

template <class T> T* FindObjectOfType() {
    auto* engine = Engine::Current();
    if (!engine) return nullptr;
    for (auto* object : engine->AllObjects()) {
        if (!object || !object->activeInHierarchy() || object->destroyPending()) continue;
        for (auto& c : object->Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    }
    return nullptr;
}

} // namespace platform
