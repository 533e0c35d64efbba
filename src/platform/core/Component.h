#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeTable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;
class Transform;
class Collider2D;
class FieldVisitor;

// Base of every behaviour attached to a game object. The hooks run at the moments of the frame order:
// Awake when the object first becomes active, OnEnable on every activation, Start once before the first
// Update, then FixedUpdate / Update / LateUpdate each step, OnDisable and OnDestroy at the end.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view value) const;

    bool enabled() const { return enabledSelf; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three step hooks tell the engine that this component has nothing to do at
    // that step, and the engine stops calling it there; an override must therefore never call them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Likewise the base trigger hooks: they mark the component as deaf to that call, and the physics world
    // stops making it (crowds of triggers would otherwise call every component of both sides each step).
    virtual void OnTriggerEnter2D(Collider2D*);
    virtual void OnTriggerStay2D(Collider2D*);
    virtual void OnTriggerExit2D(Collider2D*);

    // Tunable fields, described once for loading templates, copying objects and printing.
    virtual void Describe(FieldVisitor&) {}
    // The registered type name (set by the component registry; empty for unregistered types).
    virtual std::string_view TypeName() const { return {}; }

    // Timed routines owned by this component; they end when its object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed and repeating calls of a member function, cancelled by naming the same function.
    template <class C> void Invoke(void (C::*fn)(), float delay) {
        AddInvoke(MakeInvokeKey(fn), &CallInvokeKey<C>, delay, -1);
    }
    template <class C> void InvokeRepeating(void (C::*fn)(), float delay, float rate) {
        AddInvoke(MakeInvokeKey(fn), &CallInvokeKey<C>, delay, rate);
    }
    template <class C> void CancelInvoke(void (C::*fn)()) {
        auto key = MakeInvokeKey(fn);
        CancelInvokeKey(&key);
    }
    void CancelInvoke() { CancelInvokeKey(nullptr); }
    template <class C> bool IsInvoking(void (C::*fn)()) const {
        auto key = MakeInvokeKey(fn);
        return IsInvokingKey(&key);
    }
    bool IsInvoking() const { return IsInvokingKey(nullptr); }

    // Parameterless operations that animation clips call by name ("AnimMeleeAttackStart").
    template <class C> void RegisterHook(const std::string& hookName, void (C::*fn)()) {
        hooks[hookName] = [this, fn] { (static_cast<C*>(this)->*fn)(); };
    }
    void RegisterHook(const std::string& hookName, std::function<void()> fn) {
        hooks[hookName] = std::move(fn);
    }
    bool CallHook(std::string_view hookName);
    bool HasHook(std::string_view hookName) const;

    // Engine bookkeeping.
    bool awakeCalled() const { return awoken; }
    bool startCalled() const { return started; }
    bool destroyPending() const { return destroyMarked; }
    // True from the moment the engine calls OnDestroy: the component is gone for every purpose but its
    // memory, which the rest of the destroy pass frees.
    bool destroyHookCalled() const { return destroying; }

private:
    friend class GameObject;
    friend class Engine;
    friend class TriggerContacts;

    void AddInvoke(InvokeEntry::Key key, InvokeEntry::Call call, float delay, float rate);
    void CancelInvokeKey(const InvokeEntry::Key* key);
    bool IsInvokingKey(const InvokeEntry::Key* key) const;

    // Called by GameObject when the object's active state in the hierarchy changes.
    void HandleActivated();
    void HandleDeactivated();
    void CallOnEnable();
    void CallOnDisable();
    // Ends the routines and invokes of this component; free when it never started any.
    void StopScheduled();
    // Tells the engine whether the step hooks are due, after `started`, `enableCalled` or `destroyMarked`
    // changed.
    void RefreshStepping();

    GameObject* owner = nullptr;
    bool enabledSelf = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false; // OnEnable ran and OnDisable is still owed
    bool destroyMarked = false;
    bool destroying = false; // OnDestroy has been called (or would have been, before Awake)
    bool scheduled = false;  // has started routines or invokes since they were last all stopped
    // The trigger hooks whose base (empty) version has run: TriggerEnterBit, TriggerStayBit, TriggerExitBit.
    static constexpr std::uint8_t TriggerEnterBit = 1, TriggerStayBit = 2, TriggerExitBit = 4;
    std::uint8_t deafTriggerHooks = 0;
    size_t behaviourIndex = SIZE_MAX; // slot in the engine's update list
    // Looked up by string_view: clip events name their hooks every frame, and that must not build strings.
    struct HookNameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::function<void()>, HookNameHash, std::equal_to<>> hooks;
};

// dynamic_cast<T*> of a component, remembering for each dynamic type whether it can be a T and where
// the T sits in it: both depend on the type alone (the layout of a complete object is fixed), so a
// scene-wide search of a few hundred components pays the string-comparing cast once a type (TypeTable).
// Scenes are used from one thread (as everything in the engine), so the table is a plain static: a
// thread_local one per asked type would add up to a static TLS block larger than the small stacks
// some threads get (SDL's audio thread), and they could not start.
template <class T> T* CastComponent(Component* component) {
    struct Known {
        std::ptrdiff_t offset = 0; // from the Component to the T inside it
        bool convertible = false;
    };
    static TypeTable<Known> known;
    bool wasKnown = false;
    Known& slot = known.Find(&typeid(*component), wasKnown);
    if (!wasKnown) {
        T* cast = dynamic_cast<T*>(component);
        slot.convertible = cast != nullptr;
        slot.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0;
        return cast;
    }
    return slot.convertible ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + slot.offset)
                            : nullptr;
}

} // namespace platform

// Completes the look-up templates above.
#include "platform/core/GameObject.h"
