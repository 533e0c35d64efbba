#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"

#include <exception>

namespace platform {
namespace {

// Free lists of coroutine frames by size class. Frames larger than the biggest class, and every frame of a
// sanitizer build (so it still sees use after free), go to the heap as usual.
class FramePool {
public:
    static constexpr std::size_t granule = 64;
    static constexpr std::size_t classes = 32;

    static std::size_t ClassOf(std::size_t size) { return (size + granule - 1) / granule; }

    void* Take(std::size_t size) {
        std::size_t c = ClassOf(size);
        if (!pooling || c >= classes) return ::operator new(size);
        if (Free* f = heads[c]) {
            heads[c] = f->next;
            return f;
        }
        return ::operator new(c* granule);
    }
    void Give(void* frame, std::size_t size) {
        std::size_t c = ClassOf(size);
        if (!pooling || c >= classes) {
            ::operator delete(frame);
            return;
        }
        auto* f = static_cast<Free*>(frame);
        f->next = heads[c];
        heads[c] = f;
    }

private:
    struct Free {
        Free* next;
    };
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool pooling = false;
#else
    static constexpr bool pooling = true;
#endif
    Free* heads[classes] = {};
};

// Never destroyed: routines of objects that outlive main (statics) still hand their frames back at exit.
// Routines run on the engine's one thread only.
FramePool& Frames() {
    static FramePool* pool = new FramePool;
    return *pool;
}

} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    return Frames().Take(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    Frames().Give(frame, size);
}

void Routine::promise_type::FinalAwaiter::await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    if (!promise.continuation) {
        if (promise.task) promise.task->done = true;
        return;
    }
    // Ended inside the awaiting routine's co_await: it carries on once that resume returns.
    if (promise.startingInline) return;
    // Ended after a wait: the awaiting routine goes on from here. It destroys this frame as its co_await
    // ends, so nothing of the frame is touched after the call.
    coro::coroutine_handle<> parent = promise.continuation;
    parent.resume();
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

bool Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    if (auto* task = parent.promise().task) task->current = handle;
    child.startingInline = true;
    handle.resume();
    // Ended already: the awaiting routine goes straight on. Otherwise it waits until this one ends.
    if (handle.done()) return false;
    child.startingInline = false;
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineScheduler::MarkSuspended(h.promise().task, h, kind, seconds);
}

} // namespace platform
