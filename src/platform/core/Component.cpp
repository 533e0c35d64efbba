/*
 * Drives a component through its life and passes its timed work to the engine. GameObject reports
 * activation changes to HandleActivated and HandleDeactivated, which, like SetEnabled, go through
 * CallOnEnable and CallOnDisable. The flag enableCalled keeps those two hooks strictly paired, and
 * RefreshStepping passes the resulting state to the engine. Calls that need the engine do nothing
 * when there is no current one.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace platform {

Component::~Component() {
    if (auto* engine = Engine::Current()) {
        StopScheduled();
        engine->UntrackBehaviour(this);
    }
}

void Component::Update() {
    if (auto* engine = Engine::Current()) engine->MarkHookEmpty(this, Engine::UpdateHook);
}
void Component::FixedUpdate() {
    if (auto* engine = Engine::Current()) engine->MarkHookEmpty(this, Engine::FixedUpdateHook);
}
void Component::LateUpdate() {
    if (auto* engine = Engine::Current()) engine->MarkHookEmpty(this, Engine::LateUpdateHook);
}
void Component::OnTriggerEnter2D(Collider2D*) {
    // Bits add up: a component overriding only the stay hook ends at 1 | 4 = 5 once both other
    // base hooks have run.
    deafTriggerHooks |= TriggerEnterBit;
}
void Component::OnTriggerStay2D(Collider2D*) {
    deafTriggerHooks |= TriggerStayBit;
}
void Component::OnTriggerExit2D(Collider2D*) {
    deafTriggerHooks |= TriggerExitBit;
}

// Change the flags first, then call this. On a first enable started is still false, so the step
// hooks are not yet due.
void Component::RefreshStepping() {
    if (auto* engine = Engine::Current())
        engine->MarkStepping(this, started && enableCalled && !destroyMarked);
}

void Component::StopScheduled() {
    // Deactivating a pooled object visits every component on it; most never started a routine, and
    // stopping means walking every routine and invoke of the scene.
    if (!scheduled) return;
    if (auto* engine = Engine::Current()) engine->Routines().StopAll(this);
    scheduled = false;
}

Transform* Component::transform() const {
    return owner->transform();
}
const std::string& Component::tag() const {
    return owner->tag();
}
bool Component::CompareTag(std::string_view value) const {
    return owner->CompareTag(value);
}

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    // The wish is kept even on an inactive object; HandleActivated reads it later.
    enabledSelf = value;
    if (!owner->activeInHierarchy() || destroyMarked) return;
    if (value)
        CallOnEnable();
    else
        CallOnDisable();
}

void Component::HandleActivated() {
    if (destroyMarked) return;
    if (!awoken) {
        // Set before the call, so an activation arriving from inside Awake cannot run it twice.
        // Awake runs even on a disabled component.
        awoken = true;
        Awake();
    }
    // Checked after Awake, which may itself have disabled the component or deactivated the object.
    if (enabledSelf && owner->activeInHierarchy()) CallOnEnable();
}

void Component::HandleDeactivated() {
    if (enableCalled) CallOnDisable();
    // Deactivation ends routines even for a disabled component, whereas SetEnabled(false) alone
    // leaves them running.
    StopScheduled();
}

void Component::CallOnEnable() {
    if (enableCalled) return;
    // Set before OnEnable, so a nested enable returns at once and a nested disable still gets its
    // OnDisable.
    enableCalled = true;
    RefreshStepping();
    OnEnable();
    if (!started)
        if (auto* engine = Engine::Current()) engine->QueueStart(this);
}

void Component::CallOnDisable() {
    if (!enableCalled) return;
    enableCalled = false;
    RefreshStepping();
    OnDisable();
}

RoutineId Component::StartCoroutine(Routine routine) {
    auto* engine = Engine::Current();
    // An inactive object cannot run routines, as in any engine: the routine is dropped.
    if (!engine || !owner->activeInHierarchy() || destroyMarked) return 0;
    // Without this flag StopScheduled would return early and the routine would outlive
    // deactivation. Being disabled does not prevent a start; an inactive object does, and 0 is
    // returned.
    scheduled = true;
    return engine->Routines().Start(this, Handle(), std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    if (auto* engine = Engine::Current()) engine->Routines().Stop(id);
}

void Component::StopAllCoroutines() {
    // The scheduled flag stays set here, because invokes may still be pending for StopScheduled to
    // end.
    if (auto* engine = Engine::Current()) engine->Routines().StopAllRoutines(this);
}

void Component::AddInvoke(InvokeEntry::Key key, InvokeEntry::Call call, float delay, float rate) {
    auto* engine = Engine::Current();
    if (!engine || !owner->activeInHierarchy()) return;
    scheduled = true;
    // Invoke passes a rate of -1, InvokeRepeating the caller's own.
    engine->Routines().AddInvoke(this, Handle(), key, call, delay, rate);
}

void Component::CancelInvokeKey(const InvokeEntry::Key* key) {
    // The key is null when CancelInvoke is called without naming a function, so the scheduler must
    // keep accepting null.
    if (auto* engine = Engine::Current()) engine->Routines().CancelInvoke(this, key);
}

bool Component::IsInvokingKey(const InvokeEntry::Key* key) const {
    auto* engine = Engine::Current();
    return engine && engine->Routines().IsInvoking(this, key);
}

bool Component::CallHook(std::string_view hookName) {
    auto it = hooks.find(hookName);
    // False tells the caller that no hook has this name; nothing was run.
    if (it == hooks.end()) return false;
    it->second();
    return true;
}

bool Component::HasHook(std::string_view hookName) const {
    return hooks.find(hookName) != hooks.end();
}

} // namespace platform
