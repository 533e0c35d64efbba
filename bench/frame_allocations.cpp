// Heap allocations per steady-state frame of a real level (goal: 0). Global operator new is replaced to
// count; level 1 as the player starts it and the busy level (300 enemies, 200 projectiles, 300 pooled
// effects) are warmed up, then counted over a few hundred frames. Prints one RESULT line per scene.
//
//   bench_frame_allocations [TRACE]   with TRACE > 0, prints the call stacks of the first TRACE
//                                     counted allocations (resolve the +0x offsets with addr2line -f -C -e)
#include "BusyLevel.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
int traceLeft = 0;
bool tracing = false; // inside a trace: the stack printer must not count itself

void Note() {
    if (!counting.load(std::memory_order_relaxed)) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (traceLeft <= 0 || tracing) return;
    tracing = true;
    --traceLeft;
    void* stack[16];
    int depth = backtrace(stack, 16);
    static const char line[] = "--- allocation\n";
    ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
    (void)ignored;
    backtrace_symbols_fd(stack, depth, STDERR_FILENO);
    tracing = false;
}

void* Allocate(std::size_t size) {
    Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Note();
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

constexpr int warmUpFrames = 600;
constexpr int countedFrames = 300;

template <class Level, class BetweenFrames>
void Measure(const char* scene, Level& level, BetweenFrames between) {
    for (int i = 0; i < warmUpFrames; ++i) {
        between(i);
        level.engine->Frame(busy_level::frame);
    }
    long total = 0;
    for (int i = 0; i < countedFrames; ++i) {
        between(i);
        allocations = 0;
        counting = true;
        level.engine->Frame(busy_level::frame);
        counting = false;
        total += allocations;
    }
    std::printf("RESULT scene=%s frames=%d allocations=%ld per_frame=%.2f goal=0\n", scene, countedFrames,
                total, static_cast<double>(total) / countedFrames);
    std::fflush(stdout);
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    int trace = argc > 1 ? std::atoi(argv[1]) : 0;
    {
        busy_level::PlayingLevel level;
        traceLeft = trace;
        Measure("level1", level, [](int) {});
    }
    {
        busy_level::BusyLevel level;
        traceLeft = trace;
        // The refill sits outside the counted frames: it stands for the game handing out pooled copies.
        Measure("busy", level, [&](int i) {
            if (i % 20 == 0) level.Refill();
        });
    }
    return 0;
}
