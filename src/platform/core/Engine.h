#pragma once

#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"

#include <cstdint>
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

    // Step hooks a component may leave to the base class; see MarkHookEmpty.
    enum StepHook : std::uint8_t { FixedUpdateHook = 1, UpdateHook = 2, LateUpdateHook = 4 };

    // Bookkeeping called by objects and components.
    void TrackObject(GameObject* object);
    void UntrackObject(GameObject* object);
    void TrackBehaviour(Component* component);
    void UntrackBehaviour(Component* component);
    // The component's type does not override `hook`: the step loops skip it there from now on.
    void MarkHookEmpty(const Component* component, StepHook hook);
    // Whether the component takes steps now: started, enabled on an active object, not being destroyed.
    void MarkStepping(const Component* component, bool stepping);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object, float delay);
    void QueueDestroy(Component* component);
    // Destroys now (scene unload): disable and destroy hooks, then free.
    void DestroyImmediate(GameObject* object);
    void ProcessDestroys();
    void RunPendingStarts();

private:
    void Compact();
    template <StepHook hook, class Call> void RunStep(Call call);

    RoutineScheduler routines;
    SceneManager scenes;
    std::vector<EngineSystem*> systems;
    std::vector<GameObject*> objects;
    std::vector<Component*> behaviours;
    // Beside `behaviours`, slot for slot: the StepHook bits of hooks found empty, and Resting while the
    // component takes no steps. Most components override none of the step hooks and many sit in
    // switched-off pools; reading a byte here spares a virtual call or a cache miss on the component.
    static constexpr std::uint8_t Resting = 0x80;
    std::vector<std::uint8_t> stepSkips;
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
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    }
    return out;
}

template <class T> T* FindObjectOfType() {
    auto* engine = Engine::Current();
    if (!engine) return nullptr;
    for (auto* object : engine->AllObjects()) {
        if (!object || !object->activeInHierarchy() || object->destroyPending()) continue;
        for (auto& c : object->Components())
            if (auto* t = CastComponent<T>(c.get()); t && !c->destroyPending()) return t;
    }
    return nullptr;
}

} // namespace platform
