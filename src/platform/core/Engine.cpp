/*
 * Advances the game clock and walks the tracked components through their hooks, one frame per call
 * of Frame. Objects and components remember their slot in the engine's lists; untracking only
 * empties a slot, so a walk in progress keeps valid indices, and Compact closes the gaps once the
 * frame's hooks are done. Destruction is split the same way: queueing marks the target at once,
 * while ProcessDestroys runs the hooks and frees it late in the frame. Handles, not pointers, wait
 * in the queues, because a hook may free a queued target first.
 */
#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {
namespace {
Engine* current = nullptr;
}

Engine::Engine() {
    if (current) Log::Error("a second engine was created; the first one stops being current");
    current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Runs while `current` still points here: the destructors of the unloaded objects look the
    // engine up to untrack themselves.
    scenes.UnloadAll();
    // A newer engine may have taken over; it must stay current.
    if (current == this) current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

void Engine::RemoveSystem(EngineSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void Engine::TrackObject(GameObject* object) {
    object->objectIndex = objects.size();
    objects.push_back(object);
}

void Engine::UntrackObject(GameObject* object) {
    // The slot must still hold this object. After untracking, the index is SIZE_MAX and fails the
    // range test, so a second call changes nothing.
    if (object->objectIndex < objects.size() && objects[object->objectIndex] == object) {
        objects[object->objectIndex] = nullptr;
        needsCompact = true;
    }
    object->objectIndex = SIZE_MAX;
}

void Engine::TrackBehaviour(Component* component) {
    component->behaviourIndex = behaviours.size();
    behaviours.push_back(component);
    stepSkips.push_back(Resting); // not started yet
}

// Adds a bit that MarkStepping leaves alone. A component without Update goes from 0x80 to 0x82,
// then to 0x02 once it steps: the Update pass (mask 0x82) skips it, the LateUpdate pass (mask
// 0x84) does not.
void Engine::MarkHookEmpty(const Component* component, StepHook hook) {
    size_t slot = component->behaviourIndex;
    if (slot < behaviours.size() && behaviours[slot] == component) stepSkips[slot] |= hook;
}

void Engine::MarkStepping(const Component* component, bool stepping) {
    size_t slot = component->behaviourIndex;
    if (slot >= behaviours.size() || behaviours[slot] != component) return;
    if (stepping)
        stepSkips[slot] &= std::uint8_t(~Resting);
    else
        stepSkips[slot] |= Resting;
}

void Engine::UntrackBehaviour(Component* component) {
    if (component->behaviourIndex < behaviours.size() && behaviours[component->behaviourIndex] == component) {
        // The skip byte keeps its old value until Compact, so RunStep may still land on this slot
        // and has to test the pointer for null.
        behaviours[component->behaviourIndex] = nullptr;
        needsCompact = true;
    }
    component->behaviourIndex = SIZE_MAX;
}

// The delay counts in scaled game time: queued at time 10 with a delay of 2, the object goes in
// the first ProcessDestroys at time 12 or later, and stays unmarked until then.
void Engine::QueueDestroy(GameObject* object, float delay) {
    if (delay > 0) {
        delayedDestroys.push_back({object->Handle(), Time::time + delay});
        return;
    }
    object->destroyMarked = true;
    destroyQueue.push_back(object->Handle());
}

void Engine::QueueDestroy(Component* component) {
    component->destroyMarked = true;
    // After the mark, so that the refresh sees it.
    component->RefreshStepping();
    destroyQueue.push_back(component->Handle());
}

namespace {
void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (auto* child : object->transform()->children()) CollectTree(child->gameObject(), out);
}
} // namespace

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    // Taken before any hook runs: the disable hooks below may destroy the object, and the handle
    // then tells so without touching freed memory.
    ObjectHandle handle = object->Handle();
    object->destroyMarked = true;
    if (object->activeInHierarchy()) object->PropagateActive(false);
    if (!Object::IsAlive(handle)) return;
    std::vector<GameObject*> tree;
    // Collected after the disable hooks, which may have changed the children.
    CollectTree(object, tree);
    std::vector<ObjectHandle> handles;
    for (auto* go : tree) {
        go->destroyMarked = true;
        handles.push_back(go->Handle());
    }
    for (auto* go : tree) {
        // Indexed, with the size read afresh, because OnDestroy may add components and move the
        // list's storage.
        for (size_t i = 0; i < go->components.size(); ++i) {
            Component* c = go->components[i].get();
            c->destroyMarked = true;
            c->RefreshStepping();
            c->StopScheduled();
            c->destroying = true;
            // A component that never awoke gets no OnDestroy.
            if (c->awoken) c->OnDestroy();
        }
    }
    // Children before parents.
    for (size_t i = handles.size(); i-- > 0;) {
        // An OnDestroy hook may already have freed this one; its handle then finds nothing.
        auto* go = static_cast<GameObject*>(Object::Lookup(handles[i]));
        if (!go) continue;
        Scene* scene = go->ownerScene;
        auto owned = scene ? scene->Release(go) : nullptr;
        if (!owned) {
            Log::Error("destroyed object '" + go->Name() + "' was not owned by its scene");
            continue;
        }
        // Frees the object; its destructor drops the components and untracks it.
        owned.reset();
    }
}

void Engine::ProcessDestroys() {
    for (auto& delayed : delayedDestroys) {
        if (delayed.time <= Time::time) {
            if (auto* go = dynamic_cast<GameObject*>(Object::Lookup(delayed.handle))) {
                go->destroyMarked = true;
                destroyQueue.push_back(delayed.handle);
            }
            // An emptied handle marks the entry for the erase below, whether or not the object was
            // still alive.
            delayed.handle = {};
        }
    }
    delayedDestroys.erase(std::remove_if(delayedDestroys.begin(), delayedDestroys.end(),
                                         [](const DelayedDestroy& d) { return d.handle == ObjectHandle{}; }),
                          delayedDestroys.end());

    // Destroy hooks may destroy more; keep going until the queue is empty.
    while (!destroyQueue.empty()) {
        // Hooks append to the member queue while this batch is walked. The outer loop takes those
        // entries in its next round, still within this call.
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto handle : queue) {
            Object* object = Object::Lookup(handle);
            // Also covers a handle queued twice: the first pass freed the object.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyImmediate(go);
            } else if (auto* c = dynamic_cast<Component*>(object)) {
                GameObject* owner = c->gameObject();
                if (c->enableCalled) c->CallOnDisable();
                c->StopScheduled();
                c->destroying = true;
                if (c->awoken) c->OnDestroy();
                auto& list = owner->components;
                // Searched only now, since the hooks may have changed the list. Erasing the entry
                // frees the component.
                auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

void Engine::QueueStart(Component* component) {
    pendingStarts.emplace_back(component);
}

void Engine::RunPendingStarts() {
    if (pendingStarts.empty()) return;
    // Swapped with a spare list rather than moved out, so both keep their storage from frame to frame.
    std::vector<Ref<Component>> starts;
    // After both swaps `starts` holds the queued components and `pendingStarts` the empty spare
    // storage, so a component queued by a Start hook waits for the next call.
    starts.swap(spareStarts);
    starts.swap(pendingStarts);
    for (auto& ref : starts) {
        Component* c = ref.Get();
        // A component that is switched off here leaves the queue without being marked started.
        if (!c || c->started || !c->isActiveAndEnabled()) continue;
        // Set before Start runs, so a second entry for the same component is skipped.
        c->started = true;
        c->RefreshStepping();
        c->Start();
    }
    starts.clear();
    if (spareStarts.capacity() < starts.capacity()) spareStarts.swap(starts);
}

// Slides live entries down in order and rewrites their stored indices: A, null, B becomes A, B,
// and B's index drops from 2 to 1. Must not run inside a walk over these lists.
void Engine::Compact() {
    if (!needsCompact) return;
    needsCompact = false;
    size_t w = 0;
    for (size_t r = 0; r < objects.size(); ++r) {
        if (!objects[r]) continue;
        objects[w] = objects[r];
        objects[w]->objectIndex = w;
        ++w;
    }
    objects.resize(w);
    w = 0;
    for (size_t r = 0; r < behaviours.size(); ++r) {
        if (!behaviours[r]) continue;
        behaviours[w] = behaviours[r];
        // The skip byte has to move with its component, or the component would inherit another's
        // skips.
        stepSkips[w] = stepSkips[r];
        behaviours[w]->behaviourIndex = w;
        ++w;
    }
    behaviours.resize(w);
    stepSkips.resize(w);
}

namespace {

// The first slot at or after `from` (and before `count`) whose skip byte has none of the `skip` bits, or
// `count`. Most slots rest (pooled objects, hooks a type leaves empty), so eight bytes are tested at a time:
// a byte-by-byte walk spent more on mispredicted branches than the hooks themselves cost.
template <std::uint8_t skip>
size_t NextDue(const std::vector<std::uint8_t>& skips, size_t from, size_t count) {
    const std::uint8_t* bytes = skips.data();
    size_t i = from;
    // Little-endian order puts the lowest slot in the lowest byte, which the trailing-zero count
    // relies on.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull;
        constexpr std::uint64_t highs = 0x8080808080808080ull;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            // Zero bytes of `masked` are due slots; the lowest flagged byte of the zero-byte test is exact.
            const std::uint64_t masked = word & (ones * skip);
            // A zero byte borrows to 0xFF and keeps its high bit; 0x80 becomes 0x7F and 0x02
            // becomes 0x01, which do not. If slot i + 2 is the first due, the lowest set bit is
            // 23, and 23 / 8 gives 2.
            const std::uint64_t due = (masked - ones) & ~masked & highs;
            if (due) return i + static_cast<size_t>(std::countr_zero(due) / 8);
        }
    }
    // The last slots, fewer than eight, or the whole range on a big-endian machine.
    for (; i < count; ++i)
        if (!(bytes[i] & skip)) return i;
    return count;
}

} // namespace

template <Engine::StepHook hook, class Call> void Engine::RunStep(Call call) {
    // Components added by the hooks wait for the next pass.
    constexpr std::uint8_t skip = hook | Resting;
    const size_t count = behaviours.size();
    // The next due slot is looked for afresh after every call, since a hook may switch components on or off.
    for (size_t i = NextDue<skip>(stepSkips, 0, count); i < count;
         i = NextDue<skip>(stepSkips, i + 1, count)) {
        // The components of a scene lie all over the heap: fetch the next one while this one steps. Only a
        // hint.
        if (const size_t next = NextDue<skip>(stepSkips, i + 1, count); next < count)
            __builtin_prefetch(behaviours[next]);
        Component* c = behaviours[i];
        if (c && c->started && c->enableCalled && !c->destroyMarked) call(c);
    }
}

void Engine::Frame(float realSeconds) {
    realSeconds = std::max(realSeconds, 0.0f);
    Time::unscaledDeltaTime = realSeconds;
    Time::unscaledTime += realSeconds;
    // The cap also limits how many fixed steps a long stall can cause. With a scale of 2 and a
    // maximum of 0.1, 0.2 real seconds count as 0.1.
    Time::deltaTime = std::min(realSeconds * Time::timeScale, Time::maximumDeltaTime);
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    for (auto* s : systems) s->BeginFrame();
    RunPendingStarts();

    fixedAccumulator += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    // The remainder carries over: with steps of 0.02, a frame of 0.05 runs two and leaves 0.01. A
    // step length of zero would never drain the accumulator, hence the second test.
    while (fixedAccumulator >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
        fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        // Hooks that read deltaTime get the step length here; the frame's own value is put back
        // after each step.
        Time::deltaTime = Time::fixedDeltaTime;
        RunStep<FixedUpdateHook>([](Component* c) { c->FixedUpdate(); });
        routines.RunFixedStep();
        for (auto* s : systems) s->FixedStep(Time::fixedDeltaTime);
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
        // Components added during the step start before the next step or Update.
        RunPendingStarts();
    }

    RunStep<UpdateHook>([](Component* c) { c->Update(); });
    routines.RunFrameWaits();
    for (auto* s : systems) s->AfterUpdate();

    RunStep<LateUpdateHook>([](Component* c) { c->LateUpdate(); });
    for (auto* s : systems) s->AfterLateUpdate();
    for (auto* s : systems) s->Render();

    routines.RunEndOfFrame();
    ProcessDestroys();
    scenes.ProcessLoads();
    // After destruction and scene loads, so the slots they emptied are closed before the next
    // frame.
    Compact();
    for (auto* s : systems) s->EndFrame();
}

} // namespace platform
