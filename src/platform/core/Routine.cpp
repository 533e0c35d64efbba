#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

#include <exception>

namespace platform {

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.task) promise.task->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw; if something below it does, end this routine and keep the game running.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle.promise().task = parent.promise().task;
    handle.promise().continuation = parent;
    if (auto* task = parent.promise().task) task->current = handle;
    return handle;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineScheduler::MarkSuspended(h.promise().task, h, kind, seconds);
}

} // namespace platform
