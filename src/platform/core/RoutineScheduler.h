#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One started routine: the coroutine that is suspended now (the innermost awaited routine) and its wait.
struct RoutineTask {
    RoutineId id = 0;
    Component* owner = nullptr;
    ObjectHandle ownerHandle;
    Routine::Handle root;
    coro::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    std::uint64_t wakeSerial = 0;  // the resume pass during which the wait began
    std::int64_t suspendFrame = 0; // frame waits and timed waits resume in a later frame
    bool done = false;
    bool stopped = false;
    bool executing = false;
};

// A delayed or repeating call of a member function, keyed by that function so it can be cancelled.
struct InvokeEntry {
    using Key = std::array<unsigned char, 16>;
    Component* owner = nullptr;
    ObjectHandle ownerHandle;
    // Calls the member function stored in `key` on `owner`: a plain pointer, so scheduling a call never
    // allocates the way a captured closure would.
    using Call = void (*)(Component* owner, const Key& key);
    Key key{};
    Call call = nullptr;
    double dueTime = 0;
    float repeatRate = -1; // < 0: once
    std::uint64_t serial = 0;
    bool cancelled = false;
};

template <class F> InvokeEntry::Key MakeInvokeKey(F fn) {
    static_assert(sizeof(F) <= sizeof(InvokeEntry::Key), "member function pointer too large");
    InvokeEntry::Key key{};
    std::memcpy(key.data(), &fn, sizeof(F));
    return key;
}

// The InvokeEntry::Call for member functions of C without parameters.
template <class C> void CallInvokeKey(Component* owner, const InvokeEntry::Key& key) {
    void (C::*fn)();
    std::memcpy(&fn, key.data(), sizeof fn);
    (static_cast<C*>(owner)->*fn)();
}

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineId Start(Component* owner, ObjectHandle ownerHandle, Routine routine);
    void Stop(RoutineId id);
    void StopAll(Component* owner);         // routines and invokes: the owner was deactivated or destroyed
    void StopAllRoutines(Component* owner); // routines only (StopAllCoroutines)
    bool IsRunning(RoutineId id) const;
    size_t Count() const { return tasks.size(); }

    void AddInvoke(Component* owner, ObjectHandle ownerHandle, InvokeEntry::Key key, InvokeEntry::Call call,
                   float delay, float rate);
    void CancelInvoke(Component* owner, const InvokeEntry::Key* key); // null key: every invoke of the owner
    bool IsInvoking(const Component* owner, const InvokeEntry::Key* key) const;

    // Resumes every routine waiting for this point of the frame.
    void RunFrameWaits(); // NextFrame, scaled and real seconds, and the invokes that are due
    void RunEndOfFrame(); // EndOfFrame
    void RunFixedStep();  // FixedStep

    static RoutineScheduler* Current();
    static void MarkSuspended(RoutineTask* task, coro::coroutine_handle<> h, WaitKind kind, double seconds);

private:
    void Resume(RoutineTask* task);
    void Sweep();
    bool Due(const RoutineTask& task) const;

    std::vector<std::unique_ptr<RoutineTask>> tasks;
    std::vector<std::unique_ptr<RoutineTask>> spareTasks;
    std::vector<InvokeEntry> invokes;
    RoutineId nextId = 1;
    RoutineTask* running = nullptr;
    bool needsSweep = false;
    int walking = 0; // > 0 while a pass iterates `tasks`
};

} // namespace platform
