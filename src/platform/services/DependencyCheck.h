#pragma once

#include "platform/services/DependencyStatus.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>

namespace platform {

// A dependency check under way on a worker thread. Its continuations run on the main thread, between
// frames (through the service dispatcher), never on the worker and never inside the call that adds
// them, even when the check is already over.
class DependencyCheck {
public:
    // Runs `work` on a worker thread; `worker` ends when it does. An empty check reads as failed.
    static DependencyCheck Launch(std::function<DependencyStatus()> work, std::future<void>& worker);
    DependencyCheck() = default;

    bool IsCompleted() const;
    std::optional<DependencyStatus> Result() const;
    // Blocks until the worker is done (tests, shutdown).
    void Wait() const;
    void ContinueWithOnMainThread(std::function<void(DependencyStatus)> continuation);

private:
    struct State;
    explicit DependencyCheck(std::shared_ptr<State> shared) : state(std::move(shared)) {}
    static void Complete(State& state, DependencyStatus status);

    std::shared_ptr<State> state;
};

} // namespace platform
