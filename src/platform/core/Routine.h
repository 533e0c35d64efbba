#pragma once

#include "platform/core/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace platform {

class Component;
struct RoutineTask;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, FixedStep };

// A timed routine: a C++20 coroutine that a component starts with StartCoroutine and that resumes after
// a frame, after seconds of game (or real) time, at the end of the frame or at the next fixed step.
// Routines can wait for other routines: `co_await OtherCo();` runs it to completion first.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        coro::coroutine_handle<> continuation;
        // Set while the awaiting routine runs this one up to its first wait or its end.
        bool startingInline = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Frames come from a pool: routines start and end all through play, and that must not reach the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

    // Awaiting a routine runs it inside the awaiting one. Plain calls hand control over (no symmetric
    // transfer), which needs no tail calls from the compiler: WebAssembly in older browsers has none.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies a started routine for StopCoroutine; 0 is never a routine.
using RoutineId = std::uint64_t;

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0};
}
inline WaitAwaiter WaitSeconds(float seconds) {
    return {WaitKind::ScaledSeconds, seconds};
}
inline WaitAwaiter WaitRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}
inline WaitAwaiter FixedStep() {
    return {WaitKind::FixedStep, 0};
}

} // namespace platform
