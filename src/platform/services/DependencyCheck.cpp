/*
 * Runs a check on a worker thread and passes its status to continuations through the service
 * dispatcher. The handle and the worker share one State, so the worker can finish even after every
 * handle is gone. Complete stores the status once the work returns, wakes waiting threads and
 * posts the continuations gathered so far; later ones are posted as soon as they are added.
 */
#include "platform/services/DependencyCheck.h"

#include "platform/core/Threads.h"
#include "platform/services/ServiceDispatcher.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace platform {

struct DependencyCheck::State {
    mutable std::mutex lock;
    std::condition_variable finished;
    // Empty while the check runs; guarded by the lock, as are the continuations.
    std::optional<DependencyStatus> status;
    std::vector<std::function<void(DependencyStatus)>> continuations;
};

namespace {

void Deliver(std::function<void(DependencyStatus)> continuation, DependencyStatus status) {
    ServiceDispatcher::Post([continuation = std::move(continuation), status] { continuation(status); });
}

} // namespace

DependencyCheck DependencyCheck::Launch(std::function<DependencyStatus()> work, std::future<void>& worker) {
    auto shared = std::make_shared<State>();
    // Without threads the status is set before Launch returns, so Wait never blocks, yet
    // continuations still go through the dispatcher.
    if constexpr (!ThreadsAvailable) {
        // One thread: the check runs here, and the worker is a finished one.
        Complete(*shared, work ? work() : DependencyStatus::Failed);
        std::promise<void> finished;
        finished.set_value();
        worker = finished.get_future();
        return DependencyCheck(shared);
    }
    worker = std::async(std::launch::async, [shared, work = std::move(work)] {
        Complete(*shared, work ? work() : DependencyStatus::Failed);
    });
    return DependencyCheck(shared);
}

bool DependencyCheck::IsCompleted() const {
    return Result().has_value();
}

std::optional<DependencyStatus> DependencyCheck::Result() const {
    if (!state) return DependencyStatus::Failed;
    std::lock_guard guard(state->lock);
    return state->status;
}

void DependencyCheck::Wait() const {
    if (!state) return;
    std::unique_lock guard(state->lock);
    // The predicate covers a check that finished before the wait began, as well as spurious
    // wake-ups.
    state->finished.wait(guard, [this] { return state->status.has_value(); });
}

void DependencyCheck::ContinueWithOnMainThread(std::function<void(DependencyStatus)> continuation) {
    if (!continuation) return;
    if (!state) return Deliver(std::move(continuation), DependencyStatus::Failed);
    std::unique_lock guard(state->lock);
    if (!state->status) {
        state->continuations.push_back(std::move(continuation));
        return;
    }
    DependencyStatus status = *state->status;
    // Released before posting, so the dispatcher is never entered with this lock held.
    guard.unlock();
    Deliver(std::move(continuation), status);
}

// Status and list change under one lock, so a continuation added at the same moment is either in
// the swapped list or finds the status set: it is posted once, never lost.
void DependencyCheck::Complete(State& shared, DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> waiting;
    {
        std::lock_guard guard(shared.lock);
        shared.status = status;
        waiting.swap(shared.continuations);
    }
    shared.finished.notify_all();
    for (auto& continuation : waiting) Deliver(std::move(continuation), status);
}

} // namespace platform
