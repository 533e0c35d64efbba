#include "platform/core/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {
namespace {
// The scheduler constructed last; its destructor clears this only if no newer one has taken over.
RoutineScheduler* current = nullptr;
// Every resume pass has a serial; a routine resumes only in a pass that began after it suspended, so a
// wait started during a pass never completes within that same pass.
std::uint64_t passSerial = 1;
} // namespace

RoutineScheduler::RoutineScheduler() {
    current = this;
    // A level keeps a few dozen scheduled calls at most; room for them up front keeps the first busy
    // moment of play from growing the list mid-frame.
    invokes.reserve(64);
}

// Destroying a root frame also ends the routines it awaits, since the Routine objects held in that
// frame destroy their own handles.
RoutineScheduler::~RoutineScheduler() {
    for (auto& task : tasks)
        if (task->root) task->root.destroy();
    tasks.clear();
    if (current == this) current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
    return current;
}

void RoutineScheduler::MarkSuspended(RoutineTask* task, coro::coroutine_handle<> h, WaitKind kind,
                                     double seconds) {
    if (!task) return;
    task->current = h;
    task->kind = kind;
    switch (kind) {
    case WaitKind::ScaledSeconds:
        task->wakeTime = Time::time + seconds;
        break;
    case WaitKind::RealSeconds:
        task->wakeTime = Time::unscaledTime + seconds;
        break;
    default:
        task->wakeTime = 0;
        break;
    }
    // The serial of the pass during which the wait began.
    task->wakeSerial = passSerial;
    task->suspendFrame = Time::frameCount;
}

// Takes the coroutine frame over from the routine; an empty routine gives id 0. A routine that
// finishes without waiting still returns its id, but IsRunning is then false for it.
RoutineId RoutineScheduler::Start(Component* owner, ObjectHandle ownerHandle, Routine routine) {
    auto root = routine.Release();
    if (!root) return 0;
    std::unique_ptr<RoutineTask> task;
    if (spareTasks.empty()) {
        task = std::make_unique<RoutineTask>();
    } else {
        task = std::move(spareTasks.back());
        spareTasks.pop_back();
        *task = RoutineTask{};
    }
    // Ids are not reused even when the task object is, so an old id cannot stop a newer routine.
    task->id = nextId++;
    task->owner = owner;
    task->ownerHandle = ownerHandle;
    task->root = root;
    task->current = root;
    root.promise().task = task.get();
    // The routine may start others and make the vector reallocate, so keep the task's own address,
    // which stays put.
    RoutineTask* raw = task.get();
    tasks.push_back(std::move(task));
    Resume(raw); // runs synchronously up to its first wait
    return raw->id;
}

void RoutineScheduler::Resume(RoutineTask* task) {
    // Resumes nest when a routine starts another one, so the outer task is put back afterwards.
    RoutineTask* previous = running;
    running = task;
    task->executing = true;
    // Cleared first, so the task matches no pass unless the routine begins a new wait.
    task->kind = WaitKind::None;
    task->current.resume();
    task->executing = false;
    running = previous;
    if (task->done || task->stopped) needsSweep = true;
}

// Only marks the task, since a routine may stop itself while it runs. The flag keeps later passes
// from resuming it, and the frame lives until the next sweep.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto& task : tasks) {
        if (task->id == id && !task->done) {
            task->stopped = true;
            needsSweep = true;
        }
    }
}

void RoutineScheduler::StopAllRoutines(Component* owner) {
    for (auto& task : tasks) {
        if (task->owner == owner && !task->done) {
            task->stopped = true;
            needsSweep = true;
        }
    }
}

void RoutineScheduler::StopAll(Component* owner) {
    StopAllRoutines(owner);
    CancelInvoke(owner, nullptr);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(tasks.begin(), tasks.end(),
                       [&](const auto& t) { return t->id == id && !t->done && !t->stopped; });
}

bool RoutineScheduler::Due(const RoutineTask& task) const {
    if (task.done || task.stopped || task.executing) return false;
    // Say a pass raises the serial from 4 to 5: a wait begun inside it is stamped 5 and skipped,
    // and the next pass, 6, may resume it.
    if (task.wakeSerial >= passSerial) return false;
    // A routine that waits during a frame's Update resumes after the Update of a later frame.
    if (task.suspendFrame >= Time::frameCount) return false;
    switch (task.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return Time::time >= task.wakeTime;
    case WaitKind::RealSeconds:
        return Time::unscaledTime >= task.wakeTime;
    // End-of-frame and fixed-step waits are picked up by their own passes.
    default:
        return false;
    }
}

void RoutineScheduler::RunFrameWaits() {
    ++passSerial;
    ++walking;
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks[i].get();
        if (Due(*task)) Resume(task);
    }
    --walking;

    // Invokes: those added before this pass whose time has come, in the order they were made.
    size_t invokeCount = invokes.size();
    for (size_t i = 0; i < invokeCount; ++i) {
        if (invokes[i].cancelled || invokes[i].dueTime > Time::time || invokes[i].serial >= passSerial)
            continue;
        if (!Object::IsAlive(invokes[i].ownerHandle)) {
            invokes[i].cancelled = true;
            continue;
        }
        // Copied out because the entry may move while the call adds invokes.
        InvokeEntry::Call call = invokes[i].call;
        InvokeEntry::Key key = invokes[i].key;
        Component* owner = invokes[i].owner;
        bool repeating = invokes[i].repeatRate >= 0;
        if (!repeating) {
            invokes[i].cancelled = true;
        } else {
            invokes[i].dueTime += std::max(invokes[i].repeatRate, 0.0f);
            invokes[i].serial = passSerial;
        }
        call(owner, key);
    }
    invokes.erase(
        std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
        invokes.end());
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    ++passSerial;
    ++walking;
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks[i].get();
        // Unlike Due, this does not compare frames, so a wait begun earlier in the same frame can
        // end here; the serial alone keeps it out of the pass that started it.
        if (task->kind == WaitKind::EndOfFrame && !task->done && !task->stopped && !task->executing &&
            task->wakeSerial < passSerial)
            Resume(task);
    }
    --walking;
    Sweep();
}

void RoutineScheduler::RunFixedStep() {
    ++passSerial;
    ++walking;
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks[i].get();
        if (task->kind == WaitKind::FixedStep && !task->done && !task->stopped && !task->executing &&
            task->wakeSerial < passSerial)
            Resume(task);
    }
    --walking;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // If this returns early, needsSweep stays set and a later pass does the work.
    if (!needsSweep || walking > 0 || running) return;
    needsSweep = false;
    auto finished = [](const std::unique_ptr<RoutineTask>& t) {
        return (t->done || t->stopped) && !t->executing;
    };
    for (auto& task : tasks) {
        if (finished(task) && task->root) {
            // The handle is cleared before the frame is destroyed, so code run by the destructors
            // of its locals cannot find it and destroy it twice.
            auto root = std::exchange(task->root, {});
            root.destroy();
        }
    }
    // Finished tasks are kept for the next routines to start, so starting one costs no allocation.
    size_t kept = 0;
    // Packs live tasks to the front in order: finished, A, finished, B becomes A, B with kept = 2.
    // A task already in place is moved onto itself, which leaves a unique_ptr unchanged.
    for (auto& task : tasks) {
        if (finished(task))
            spareTasks.push_back(std::move(task));
        else
            tasks[kept++] = std::move(task);
    }
    tasks.resize(kept);
}

void RoutineScheduler::AddInvoke(Component* owner, ObjectHandle ownerHandle, InvokeEntry::Key key,
                                 InvokeEntry::Call call, float delay, float rate) {
    InvokeEntry entry;
    entry.owner = owner;
    entry.ownerHandle = ownerHandle;
    entry.key = key;
    entry.call = call;
    entry.dueTime = Time::time + std::max(delay, 0.0f);
    entry.repeatRate = rate;
    entry.serial = passSerial;
    invokes.push_back(std::move(entry));
}

void RoutineScheduler::CancelInvoke(Component* owner, const InvokeEntry::Key* key) {
    // Entries are only flagged, so the indices used by a running invoke loop stay valid;
    // RunFrameWaits erases them after its loop.
    for (auto& e : invokes)
        if (e.owner == owner && (!key || e.key == *key)) e.cancelled = true;
}

// A one-shot call is flagged before it runs, so it already reads as not invoking from inside
// itself; a repeating one still reads as invoking.
bool RoutineScheduler::IsInvoking(const Component* owner, const InvokeEntry::Key* key) const {
    return std::any_of(invokes.begin(), invokes.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner == owner && (!key || e.key == *key);
    });
}

} // namespace platform
